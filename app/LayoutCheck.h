#pragma once
// Checks the screen as the game has it now, from the UI tree's geometry and the fonts' measures,
// without drawing: no text overlaps another text or a button it is not part of, every text fits
// its box in every language of the language table, and every picture a shown image names exists.
// The screen gallery runs it at each of its screens (carlot --headless --script ... --check-layout).
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/FontSystem.h"

class LayoutCheck {
public:
    explicit LayoutCheck(desktop::FontSystem& fonts) : fonts_(fonts) {}

    // One line per fault, each naming the screen, the objects and their rectangles (screen
    // pixels from the top left: [left, top, right, bottom]); empty when the screen is sound. A
    // fault already told at an earlier screen of this check is not told again.
    std::vector<std::string> Check(const std::string& screen);

private:
    desktop::TextSize Measure(const desktop::TextRequest& request);

    desktop::FontSystem& fonts_;
    std::map<std::tuple<std::string, int, int, int>, desktop::TextSize> measured_;
    std::set<std::string> reported_;
};
