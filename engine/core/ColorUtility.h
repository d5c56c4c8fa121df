#pragma once
// Colours written as text: "#" followed by 3, 4, 6 or 8 hexadecimal digits (#RGB, #RGBA, #RRGGBB,
// #RRGGBBAA), as layouts and remote settings give them.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class ColorUtility {
public:
    // True and the colour when the whole text is such a colour (digits in either case); false, with
    // color untouched, for anything else. A short digit stands for itself twice (#F80 is #FF8800);
    // a colour without alpha digits is opaque.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace eng
