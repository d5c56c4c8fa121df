#pragma once
// A UI label: its text, size, colour and alignment. With rich text on, "<color=#RRGGBB>" (or
// "#RRGGBBAA") ... "</color>" colours parts of it; runs() gives the text split by colour, with the
// tags taken out. A tag that is not well formed is shown as it stands.
#include <string>
#include <vector>

#include "engine/core/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun& o) const { return text == o.text && color == o.color; }
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    // Drawn with an outline of outlineColor.
    bool outline() const { return outline_; }
    void SetOutline(bool value) { outline_ = value; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutlineColor(const Color& c) { outlineColor_ = c; }
    // Best fit: the letters shrink from fontSize, down to bestFitMinSize at the least, until the
    // text fits its rectangle (the window measures; headless the text keeps fontSize).
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size) { bestFitMin_ = size < 1 ? 1 : size; }
    // The font's resource name; empty is the default font.
    const std::string& font() const { return font_; }
    void SetFont(const std::string& name) { font_ = name; }

    void SetColor(const Color& c) override;

    // The text as it reads on screen (tags removed) and split into runs of one colour.
    const std::string& displayedText() const { return displayed_; }
    const std::vector<TextRun>& runs() const { return runs_; }

    // Splits rich text into runs; the base colour is used outside any tag.
    static std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor);

private:
    void Rebuild();

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool outline_ = false;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    Color outlineColor_ = Color::black();
    std::string font_;
    std::string displayed_;
    std::vector<TextRun> runs_;
};

}  // namespace eng
