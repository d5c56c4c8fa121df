/*
 * Lays out and draws texts with SDL_ttf, mixing faces so that one text can hold several scripts.
 * Init opens a face for each group of scripts it finds a font for; LayOut then decodes a request,
 * chooses a face for each character, wraps the lines and measures them. Measure, FitPixelSize and
 * Render go through that same LayOut, so the size that is promised is the size that is drawn.
 * Lines are measured and drawn in pieces of one face and one colour run. Faces are known by their
 * index in faces_, and fonts opened at a given size are kept in sized_, which is emptied when it
 * grows too large.
 */
#include "app/desktop/FontSystem.h"

#include "engine/core/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace desktop {
namespace {
// Searched in this order, and not into their subfolders.
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                                    "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype",
                                    "/usr/share/fonts/opentype"};
// The probe fonts are opened just to be asked which characters they have, so their size has no
// effect on what is drawn.
constexpr int kProbeSize = 16;
// The largest width and height of a picture in pixels; what lies beyond is cut off.
constexpr int kMaxPicture = 4096;
constexpr size_t kMaxSizedFonts = 48;

std::string FindFontFile(const std::string& name) {
    std::error_code ec;
    for (const char* folder : kFontFolders) {
        std::filesystem::path p = std::filesystem::path(folder) / name;
        // With the error code a missing folder is simply no match instead of an exception.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

bool IsSpace(uint32_t cp) {
    // The newline is left out because Wrap handles it by itself, and the no-break space because a
    // line must not break there.
    return cp == 0x20 || cp == 0x3000 || cp == '\t';
}

// Spaces and punctuation: they stay with the face of the text around them.
bool IsNeutral(uint32_t cp) {
    // A newline counts as neutral here, so callers that have to stop at the end of a line test for
    // it as well. Digits do not count as neutral.
    if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
    return cp == 0xA0 || (cp >= 0x2000 && cp <= 0x206F);
}

bool IsCjk(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Chinese and Japanese lines may break between any two characters (Korean breaks at spaces).
bool BreaksAnywhere(uint32_t cp) {
    // Leaves out the Hangul ranges 0xAC00-0xD7AF and 0x1100-0x11FF, so Korean words are kept whole
    // like Latin ones.
    return IsCjk(cp) && !(cp >= 0xAC00 && cp <= 0xD7AF) && !(cp >= 0x1100 && cp <= 0x11FF);
}

// Marks that belong to the letter before them: a word is never cut in front of one.
bool IsCombining(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
           (cp >= 0x0591 && cp <= 0x05C7);
}

bool IsRtlScriptChar(uint32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

// Lays a surface over the picture with straight, not premultiplied, alpha. The surface must hold
// four bytes a pixel in the order red, green, blue, alpha; parts outside the picture are cut off.
void Over(Image& dst, int x, int y, const SDL_Surface* src) {
    const auto* pixels = static_cast<const uint8_t*>(src->pixels);
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            // Rows are stepped by pitch, since SDL may pad them beyond the width.
            const uint8_t* s = pixels + sy * src->pitch + sx * 4;
            float a = s[3] / 255.0f;
            // Leaving clear pixels out also keeps outA above zero for the division below.
            if (a <= 0) continue;
            uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
            float da = d[3] / 255.0f;
            // Half-opaque white over half-opaque black gives an alpha of 0.5 + 0.5 * 0.5 = 0.75
            // and a grey of 255 * 0.5 / 0.75 = 170.
            float outA = a + da * (1 - a);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * a + d[c] * da * (1 - a)) / outA));
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

SDL_Color ToSdl(const eng::Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(eng::Mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

// Fonts have to be closed while the library is still running, so TTF_Quit comes last, and only if
// Init got it started.
FontSystem::~FontSystem() {
    for (auto& [key, font] : sized_)
        TTF_CloseFont(font);
    for (Face& f : faces_)
        if (f.probe) TTF_CloseFont(f.probe);
    if (ttfStarted_) TTF_Quit();
}

bool FontSystem::Init() {
    if (TTF_Init() != 0) {
        eng::Log::Error(std::string("carlot: the font library did not start (") + TTF_GetError() +
                        "); texts are not drawn");
        return false;
    }
    ttfStarted_ = true;
    // The text in what is read from the first entry of a group alone, for the warning, which is
    // why the others leave it empty.
    struct Wanted {
        const char* file;
        int index;
        Script script;
        const char* what;
    };
    // The first face that opens of each group serves it; a group with none is reported once.
    const std::vector<std::vector<Wanted>> groups = {
        {{"DejaVuSans-Bold.ttf", 0, Script::General, "Latin, Greek and Cyrillic"},
         {"NotoSans-Bold.ttf", 0, Script::General, ""},
         {"DejaVuSans.ttf", 0, Script::General, ""},
         {"NotoSans-Regular.ttf", 0, Script::General, ""}},
        {{"NotoSansCJK-Bold.ttc", 0, Script::Cjk, "Chinese, Japanese and Korean"},
         {"NotoSansCJK-Regular.ttc", 0, Script::Cjk, ""}},
        {{"NotoSansThai-Bold.ttf", 0, Script::Thai, "Thai"},
         {"NotoSansThai-Regular.ttf", 0, Script::Thai, ""}},
        {{"NotoSansArabic-Bold.ttf", 0, Script::Arabic, "Arabic"},
         {"NotoSansArabic-Regular.ttf", 0, Script::Arabic, ""}},
        {{"NotoSansHebrew-Bold.ttf", 0, Script::Hebrew, "Hebrew"},
         {"NotoSansHebrew-Regular.ttf", 0, Script::Hebrew, ""}},
    };
    // A file that is there but does not open is passed over for the next one in its group.
    for (const auto& group : groups) {
        bool found = false;
        for (const Wanted& w : group) {
            std::string path = FindFontFile(w.file);
            if (path.empty()) continue;
            if (AddFace(path, w.index, w.script, false) >= 0) {
                found = true;
                break;
            }
        }
        if (!found)
            eng::Log::Warning(std::string("carlot: no font for ") + group.front().what + " text (wanted " +
                              group.front().file +
                              " from the Debian font packages); such letters show as boxes");
    }
    if (faces_.empty()) eng::Log::Error("carlot: no font found at all; texts are not drawn");
    return ready();
}

// Answers the face's index in faces_, or -1. Faces are added at the end and not removed, so an
// index stays good for the life of the object.
int FontSystem::AddFace(const std::string& file, int index, Script script, bool required) {
    TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), kProbeSize, index);
    if (!probe) {
        if (required) eng::Log::Warning("carlot: cannot open the font " + file + ": " + TTF_GetError());
        return -1;
    }
    faces_.push_back({file, index, script, probe});
    return static_cast<int>(faces_.size()) - 1;
}

int FontSystem::CustomFace(const std::string& name) {
    if (name.empty()) return -1;
    // Failures are remembered as -1 too, so a missing font is looked for and warned about once,
    // not for each text.
    if (auto it = custom_.find(name); it != custom_.end()) return it->second;
    int face = -1;
    if (auto path = eng::Resources::Find(name, {".ttf", ".otf", ".ttc"}))
        face = AddFace(path->string(), 0, Script::General, true);
    else
        eng::Log::Warning("carlot: no font \"" + name + "\" in the assets; its texts use the default font");
    custom_[name] = face;
    return face;
}

// The pointer is good until the cache is next emptied, which a later call may do, so use it before
// asking for another font. Null when the file does not open; that is not remembered and is tried
// again next time.
TTF_Font* FontSystem::Sized(int face, int pixels, int outline) {
    auto key = std::make_tuple(face, pixels, outline);
    if (auto it = sized_.find(key); it != sized_.end()) return it->second;
    if (sized_.size() >= kMaxSizedFonts) {
        for (auto& [k, f] : sized_)
            TTF_CloseFont(f);
        sized_.clear();
    }
    const Face& f = faces_[static_cast<size_t>(face)];
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixels, f.index);
    if (!font) return nullptr;
    // The outline is a setting of the opened font, which is why it is part of the key: plain and
    // outlined text of one size are two fonts.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // Tells the shaper the script, and the direction for the two written from right to left, so
    // that letters are joined and ordered properly.
    switch (f.script) {
        case Script::Arabic:
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(font, "Arab");
            break;
        case Script::Hebrew:
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(font, "Hebr");
            break;
        case Script::Thai:
            TTF_SetFontScriptName(font, "Thai");
            break;
        default:
            break;
    }
    sized_[key] = font;
    return font;
}

bool FontSystem::Provides(int face, uint32_t cp) const {
    // The test for a negative index lets callers pass "no face" straight in.
    return face >= 0 && TTF_GlyphIsProvided32(faces_[static_cast<size_t>(face)].probe, cp) != 0;
}

// Tries the current face for neutral characters, then the face of the character's script, then the
// custom font, then whatever face has it. A custom font therefore does not replace a script's own
// face where that has the character.
int FontSystem::ChooseFace(uint32_t cp, int current, int custom) const {
    // Keeps a comma between two Arabic letters in the Arabic face, so the text is not split into
    // three pieces there.
    if (current >= 0 && IsNeutral(cp) && Provides(current, cp)) return current;
    Script script = IsCjk(cp)                             ? Script::Cjk
                    : (cp >= 0x0E00 && cp <= 0x0E7F)      ? Script::Thai
                    : IsRtlScriptChar(cp) && cp >= 0x0600 ? Script::Arabic
                    : IsRtlScriptChar(cp)                 ? Script::Hebrew
                                                          : Script::General;
    if (script != Script::General)
        for (size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i].script == script && Provides(static_cast<int>(i), cp)) return static_cast<int>(i);
    if (Provides(custom, cp)) return custom;
    for (size_t i = 0; i < faces_.size(); ++i)
        if (Provides(static_cast<int>(i), cp)) return static_cast<int>(i);
    // No face has the character; the chosen one draws its sign for a missing glyph.
    return custom >= 0 ? custom : 0;
}

// Bytes that do not form a character become U+FFFD, so broken text still gives something to draw
// and the loop moves on.
std::vector<uint32_t> FontSystem::DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The number of following bytes is read from the top bits of the first: 0xE2 shifted right
        // by 4 is 14, so two more follow. -1 marks a byte that cannot begin a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the value bits of the first byte. For E2 82 AC it is 0x0F, leaving 2; the
        // next bytes add six bits each, giving 0x82 and then 0x20AC, the euro sign.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Steps over the first byte alone, so a good character right behind a broken one is
            // still read.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string FontSystem::EncodeUtf8(const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end && i < cps.size(); ++i) eng::AppendUtf8(static_cast<char32_t>(cps[i]), out);
    return out;
}

namespace {
// Pieces of one face and one colour run, so each is shaped and drawn in one go.
template <class Chars, class Fn>
void ForEachPiece(const Chars& chars, size_t begin, size_t end, Fn fn) {
    size_t start = begin;
    // Pieces are half-open, from start up to but not including i. The end is tested before the
    // characters are compared, since chars[end] may lie past the list.
    for (size_t i = begin + 1; i <= end; ++i)
        if (i == end || chars[i].face != chars[start].face || chars[i].run != chars[start].run) {
            fn(start, i);
            start = i;
        }
}

std::string PieceText(const auto& chars, size_t begin, size_t end) {
    std::vector<uint32_t> cps;
    for (size_t i = begin; i < end; ++i)
        cps.push_back(chars[i].cp);
    return FontSystem::EncodeUtf8(cps, 0, cps.size());
}
}  // namespace

// Adds up the same pieces that Render draws, so the two agree on the width. A piece whose font
// does not open counts as zero.
int FontSystem::Measure(const std::vector<Char>& chars, size_t begin, size_t end, int pixels) {
    int total = 0;
    if (begin >= end) return 0;
    ForEachPiece(chars, begin, end, [&](size_t b, size_t e) {
        TTF_Font* font = Sized(chars[b].face, pixels, 0);
        int w = 0, h = 0;
        if (font && TTF_SizeUTF8(font, PieceText(chars, b, e).c_str(), &w, &h) == 0) total += w;
    });
    return total;
}

// Fills each line with as many words as fit and answers ranges into chars. A width of zero or less
// breaks at newlines alone. An empty line is kept: "a", two newlines and "b" give three lines, the
// middle one empty.
std::vector<FontSystem::Line> FontSystem::Wrap(const std::vector<Char>& chars, int pixels, int wrapWidth) {
    std::vector<Line> lines;
    size_t lineBegin = 0;
    bool hasContent = false;
    auto endLine = [&](size_t end) {
        // Spaces at the end are dropped, so they do not push centred or right-aligned lines out of
        // place.
        size_t e = end;
        while (e > lineBegin && IsSpace(chars[e - 1].cp))
            --e;
        lines.push_back({lineBegin, e});
    };
    size_t i = 0, n = chars.size();
    while (i < n) {
        uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            endLine(i);
            lineBegin = ++i;
            hasContent = false;
            continue;
        }
        // j becomes the end of the next unit: a run of spaces, a single character that may break
        // anywhere, or a whole word.
        size_t j = i + 1;
        if (IsSpace(cp)) {
            while (j < n && IsSpace(chars[j].cp))
                ++j;
        } else if (!BreaksAnywhere(cp)) {
            while (j < n && !IsSpace(chars[j].cp) && chars[j].cp != '\n' && !BreaksAnywhere(chars[j].cp))
                ++j;
        }
        // Spaces are stepped over without measuring. Their width counts once the next word is
        // measured, as that is done from the start of the line.
        if (wrapWidth <= 0 || IsSpace(cp)) {
            i = j;
            continue;
        }
        // The whole line is measured again instead of adding word widths, because shaping and
        // kerning depend on the neighbours.
        int width = Measure(chars, lineBegin, j, pixels);
        if (width <= wrapWidth) {
            hasContent = true;
            i = j;
            continue;
        }
        if (hasContent) {  // the word goes to a new line
            endLine(i);
            lineBegin = i;
            hasContent = false;
            continue;
        }
        // A word longer than the line: cut it where it stops fitting, never before a mark.
        size_t cut = i + 1;
        // The cut begins behind the first character, so at least one is taken and the loop ends
        // even when a single character is wider than the line.
        while (cut < j &&
               (IsCombining(chars[cut].cp) || Measure(chars, lineBegin, cut + 1, pixels) <= wrapWidth))
            ++cut;
        while (cut < j && IsCombining(chars[cut].cp))
            ++cut;
        // What is left over is marks that belong to the last letter, so the word is taken whole
        // although it is too wide.
        if (cut >= j) {
            hasContent = true;
            i = j;
            continue;
        }
        endLine(cut);
        lineBegin = i = cut;
        hasContent = false;
    }
    // Runs even when the text ends in a newline, so there is at least one line.
    endLine(n);
    return lines;
}

// Neutral characters behind Arabic or Hebrew letters took over that face. Where a letter of
// another script or a digit follows, they are moved to its face: in Arabic text followed by "
// (abc", the space and the bracket join "abc". Before another right-to-left letter or a line end
// they stay.
void FontSystem::LeadNeutralsIntoLeftToRight(std::vector<Char>& chars, int custom) const {
    auto rtlFace = [&](int face) {
        return face >= 0 && (faces_[static_cast<size_t>(face)].script == Script::Arabic ||
                             faces_[static_cast<size_t>(face)].script == Script::Hebrew);
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        if (!IsNeutral(chars[i].cp) || chars[i].cp == '\n' || !rtlFace(chars[i].face)) continue;
        size_t k = i;
        while (k < chars.size() && IsNeutral(chars[k].cp) && chars[k].cp != '\n')
            ++k;
        if (k < chars.size() && chars[k].cp != '\n' && !IsRtlScriptChar(chars[k].cp))
            for (size_t j = i; j < k; ++j)
                chars[j].face = Provides(chars[k].face, chars[j].cp) ? chars[k].face
                                                                     : ChooseFace(chars[j].cp, -1, custom);
        // k is a letter, a newline or the end of the text, so the loop's own step may pass over
        // it.
        i = k;
    }
}

bool FontSystem::LineIsRightToLeft(const std::vector<Char>& chars, const Line& line) const {
    // The first character that is not neutral decides. A digit is one, so a line that begins with
    // a number runs from left to right, as does a line of punctuation alone.
    for (size_t i = line.begin; i < line.end; ++i) {
        uint32_t cp = chars[i].cp;
        if (IsNeutral(cp)) continue;
        return IsRtlScriptChar(cp);
    }
    return false;
}

void FontSystem::DrawPiece(Image& target, const std::vector<Char>& chars, size_t begin, size_t end, int x,
                           int y, int pixels, const TextRequest& request,
                           const std::vector<eng::Color>& colors) {
    std::string text = PieceText(chars, begin, end);
    if (text.empty()) return;
    int face = chars[begin].face;
    eng::Color color = colors[static_cast<size_t>(chars[begin].run)];
    // The outline is drawn first and the letters over it, or it would cover their edges.
    if (request.outline > 0) {
        if (TTF_Font* outlined = Sized(face, pixels, request.outline)) {
            eng::Color oc = request.outlineColor;
            // The outline fades along with the text's own colour.
            oc.a *= color.a;
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlined, text.c_str(), ToSdl(oc))) {
                // Over reads bytes in a fixed order, so the surface is converted to that order
                // first.
                if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
                    // The outlined picture is larger by the outline on each side, so it is moved
                    // back by that much to sit around the letters.
                    Over(target, x - request.outline, y - request.outline, rgba);
                    SDL_FreeSurface(rgba);
                }
                SDL_FreeSurface(s);
            }
        }
    }
    TTF_Font* font = Sized(face, pixels, 0);
    if (!font) return;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(color))) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
            Over(target, x, y, rgba);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
}

// Adds to laid, so callers pass a fresh one. False when there are no fonts, the size is not
// positive or the text is empty.
bool FontSystem::LayOut(const TextRequest& request, Laid& laid) {
    if (!ready() || request.pixelSize <= 0) return false;
    laid.pixels = std::min(request.pixelSize, 1024);
    const int pixels = laid.pixels;
    // Fonts opened at many sizes are let go between texts, never while one is being drawn.
    if (sized_.size() >= kMaxSizedFonts) {
        for (auto& [k, f] : sized_)
            TTF_CloseFont(f);
        sized_.clear();
    }
    const int custom = CustomFace(request.font);
    std::vector<Char>& chars = laid.chars;
    // Carried from one colour run to the next, so punctuation that begins a new colour still stays
    // with the face before it.
    int current = -1;
    for (const StyledRun& run : request.runs) {
        laid.colors.push_back(run.color);
        for (uint32_t cp : DecodeUtf8(run.text)) {
            if (cp == '\r') continue;
            // A newline does not change the current face. At the very start there is none yet, and
            // it is given face 0, because a face is used as an index later.
            if (cp != '\n') current = ChooseFace(cp, current, custom);
            chars.push_back(
                {cp, static_cast<int>(laid.colors.size()) - 1, cp == '\n' ? std::max(current, 0) : current});
        }
    }
    if (chars.empty()) return false;
    LeadNeutralsIntoLeftToRight(chars, custom);
    laid.lines = Wrap(chars, pixels, request.wrapWidth);

    const int primary = custom >= 0 ? custom : 0;
    for (const Line& line : laid.lines) {
        LineMetrics m;
        m.width = Measure(chars, line.begin, line.end, pixels);
        int descent = 0;
        // The base font sets the least height, so an empty line still takes up room. If it does
        // not open, the pixel size stands in.
        TTF_Font* base = Sized(primary, pixels, 0);
        int skip = base ? TTF_FontLineSkip(base) : pixels;
        m.ascent = base ? TTF_FontAscent(base) : pixels;
        // SDL_ttf gives the descent as a negative number; here it is turned positive so that it
        // can be added to the ascent.
        descent = base ? -TTF_FontDescent(base) : 0;
        // Faces of other scripts may be taller than the base font, and the line grows to hold
        // them.
        for (size_t i = line.begin; i < line.end; ++i)
            if (TTF_Font* f = Sized(chars[i].face, pixels, 0)) {
                m.ascent = std::max(m.ascent, TTF_FontAscent(f));
                descent = std::max(descent, -TTF_FontDescent(f));
            }
        // With a line skip of 40, an ascent of 30, a descent of 12 and a spacing of 1.5, the
        // height is 42 * 1.5 = 63. The lower bound of 0.1 keeps lines from collapsing or running
        // upwards.
        m.height = static_cast<int>(
            std::lround(std::max(skip, m.ascent + descent) * std::max(request.lineSpacing, 0.1f)));
        laid.blockWidth = std::max(laid.blockWidth, m.width);
        laid.blockHeight += m.height;
        laid.metrics.push_back(m);
    }
    // Room for the outline on each side and one clear pixel around it.
    laid.pad = std::max(request.outline, 0) + 1;
    return true;
}

TextSize FontSystem::Measure(const TextRequest& request) {
    Laid laid;
    if (!LayOut(request, laid)) return {};
    return {std::min(laid.blockWidth + 2 * laid.pad, kMaxPicture),
            std::min(laid.blockHeight + 2 * laid.pad, kMaxPicture), static_cast<int>(laid.lines.size())};
}

bool FontSystem::Fits(const TextSize& size, const TextRequest& request, float boxW, float boxH) {
    constexpr float kSlack = 2.0f;
    // The border is taken off before comparing, so an outline may hang over the box. With an
    // outline of 3 a picture 110 wide counts as 102 and just fits a box of 100.
    const int pad = 2 * (std::max(request.outline, 0) + 1);
    return static_cast<float>(size.width - pad) <= boxW + kSlack &&
           static_cast<float>(size.height - pad) <= boxH + kSlack;
}

int FontSystem::FitPixelSize(const TextRequest& request, int minPixels, float boxW, float boxH) {
    minPixels = std::max(1, std::min(minPixels, request.pixelSize));
    std::string key = request.font + '\x1f' + std::to_string(request.pixelSize) + '\x1f' +
                      std::to_string(minPixels) + '\x1f' + std::to_string(request.wrapWidth) + '\x1f' +
                      std::to_string(std::lround(boxH)) + '\x1f' + std::to_string(request.outline > 0) +
                      '\x1f';
    for (const StyledRun& run : request.runs)
        key += run.text + '\x1e';
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    if (fitted_.size() > 4096) fitted_.clear();  // counters and timers make new texts all the time
    TextRequest r = request;
    int fitted = minPixels;
    // Goes down from the largest size, so the first that fits is the best one. If none does, the
    // smallest is the answer although it is too big.
    for (int px = request.pixelSize; px >= minPixels; --px) {
        r.pixelSize = px;
        // The outline is chosen anew for each size tried, as it changes both the border and the
        // measured picture.
        if (request.outline > 0) r.outline = OutlineFor(px);
        if (Fits(Measure(r), r, boxW, boxH)) {
            fitted = px;
            break;
        }
    }
    return fitted_[key] = fitted;
}

TextPicture FontSystem::Render(const TextRequest& request) {
    TextPicture out;
    Laid laid;
    if (!LayOut(request, laid)) return out;
    const std::vector<Char>& chars = laid.chars;
    const std::vector<Line>& lines = laid.lines;
    const std::vector<LineMetrics>& metrics = laid.metrics;
    const std::vector<eng::Color>& colors = laid.colors;
    const int pixels = laid.pixels, pad = laid.pad, blockWidth = laid.blockWidth;
    out.image.width = std::min(blockWidth + 2 * pad, kMaxPicture);
    out.image.height = std::min(laid.blockHeight + 2 * pad, kMaxPicture);
    // Starts fully clear, as Over blends with what is already there.
    out.image.rgba.assign(static_cast<size_t>(out.image.width) * out.image.height * 4, 0);
    out.lines = static_cast<int>(lines.size());

    int y = pad;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const LineMetrics& m = metrics[li];
        int x = pad;
        // Lines are placed within the widest one: in a block of 200 a line of 120 starts 40
        // further right when centred.
        if (request.align == HAlign::Center) x += (blockWidth - m.width) / 2;
        if (request.align == HAlign::Right) x += blockWidth - m.width;
        const bool rtl = LineIsRightToLeft(chars, line);
        // Pieces come in reading order, so a right-to-left line starts at its right end and steps
        // back before each piece, while the other kind steps forward after it.
        int cursor = rtl ? x + m.width : x;
        if (line.end > line.begin)
            ForEachPiece(chars, line.begin, line.end, [&](size_t b, size_t e) {
                int w = Measure(chars, b, e, pixels);
                TTF_Font* f = Sized(chars[b].face, pixels, 0);
                // Puts all faces on one baseline: with a line ascent of 30, a face whose ascent is
                // 24 starts 6 pixels lower.
                int top = y + m.ascent - (f ? TTF_FontAscent(f) : m.ascent);
                if (rtl) cursor -= w;
                DrawPiece(out.image, chars, b, e, cursor, top, pixels, request, colors);
                if (!rtl) cursor += w;
            });
        y += m.height;
    }
    return out;
}

// Asks the faces as a text without a custom font would. Control characters are passed over, and
// the first character no face has is handed back through missing, which may be null.
bool FontSystem::CanDraw(std::string_view utf8, uint32_t* missing) {
    int current = -1;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (cp < 0x20) continue;
        current = ChooseFace(cp, current, -1);
        if (!Provides(current, cp)) {
            if (missing) *missing = cp;
            return false;
        }
    }
    return true;
}

std::string FontSystem::FaceFileFor(uint32_t cp) {
    // Chosen without a text around it, so punctuation gets the face it would have at the start of
    // a text.
    int face = ChooseFace(cp, -1, -1);
    return Provides(face, cp) ? faces_[static_cast<size_t>(face)].file : std::string();
}

}  // namespace desktop
