/*
 * Turns a string with colour tags into runs of one colour each, plus the plain string they add up
 * to. Both are cached: changing the text, the colour or the rich text switch goes through Rebuild,
 * which derives them anew.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/core/ColorUtility.h"

namespace eng {
namespace {
// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at pos: its colour and length, or 0 when not a tag.
size_t ParseColorTag(const std::string& s, size_t pos, Color& out) {
    static const std::string open = "<color=#";
    if (s.compare(pos, open.size(), open) != 0) return 0;
    size_t p = pos + open.size();
    size_t close = s.find('>', p);
    if (close == std::string::npos) return 0;
    size_t digits = close - p;
    // Anything malformed returns 0, so the parser keeps it as ordinary text.
    if (digits != 6 && digits != 8) return 0;
    // The colour is the '#' and its digits.
    if (!ColorUtility::TryParseHtmlString(std::string_view(s).substr(p - 1, digits + 1), out)) return 0;
    return close + 1 - pos;
}

void Append(std::vector<TextRun>& runs, const std::string& text, const Color& color) {
    // Adjacent tags leave nothing pending, and this keeps them from making empty runs.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({text, color});
}
}  // namespace

// Nested tags stack, and a closing tag returns to the colour outside it:
// "a<color=#FF0000>b</color>c" gives a in base, b in red, c in base. An unclosed tag colours the
// rest; a closing tag with none open stays as text.
std::vector<TextRun> Text::ParseRichText(const std::string& text, const Color& base) {
    static const std::string close = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string pending;
    auto current = [&] { return stack.empty() ? base : stack.back(); };
    for (size_t i = 0; i < text.size();) {
        Color c;
        if (size_t n = ParseColorTag(text, i, c)) {
            // Flushed before the stack changes, since the pending text belongs to the colour in
            // force until here.
            Append(runs, pending, current());
            pending.clear();
            stack.push_back(c);
            i += n;
        } else if (!stack.empty() && text.compare(i, close.size(), close) == 0) {
            Append(runs, pending, current());
            pending.clear();
            stack.pop_back();
            i += close.size();
        } else {
            pending += text[i++];
        }
    }
    Append(runs, pending, current());
    return runs;
}

void Text::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    Rebuild();
}

// No Rebuild, as the runs hold text and colour but no size.
void Text::SetFontSize(int size) {
    fontSize_ = std::max(0, size);
}

void Text::SetSupportRichText(bool value) {
    richText_ = value;
    Rebuild();
}

void Text::SetColor(const Color& c) {
    // Stored first, because Rebuild reads color() and copies it into the runs.
    Graphic::SetColor(c);
    Rebuild();
}

void Text::Rebuild() {
    runs_.clear();
    if (richText_) {
        runs_ = ParseRichText(text_, color());
    } else if (!text_.empty()) {
        runs_.push_back({text_, color()});
    }
    displayed_.clear();
    for (const TextRun& r : runs_)
        displayed_ += r.text;
}

}  // namespace eng
