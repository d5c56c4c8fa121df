#pragma once
// Texts drawn into pictures with SDL2_ttf: a bold sans face for the Latin, Greek and Cyrillic
// scripts, and faces for Chinese, Japanese and Korean, Thai, Arabic and Hebrew, so every language
// of the game renders; a character takes the face of its script, or the first face that has it.
// Lines wrap at spaces (and between CJK characters), Arabic and Hebrew run right to left, colour
// runs keep their colours, and an outline can be drawn under the letters.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/desktop/GlApi.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

enum class HAlign { Left, Center, Right };

struct StyledRun {
    std::string text;
    eng::Color color;
};

struct TextRequest {
    std::vector<StyledRun> runs;
    std::string font;  // a font resource of the assets folder; empty: the default face
    int pixelSize = 14;
    int wrapWidth = 0;  // pixels; 0 or less: one line per line break
    HAlign align = HAlign::Left;
    float lineSpacing = 1.0f;
    int outline = 0;  // pixels around each letter
    eng::Color outlineColor = eng::Color::black();
};

// A text's size as Render would draw it, in pixels (the outline's margin included).
struct TextSize {
    int width = 0;
    int height = 0;
    int lines = 0;
};

struct TextPicture {
    Image image;
    int lines = 0;
};

class FontSystem {
public:
    FontSystem() = default;
    ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // Finds and opens the faces; each one missing is one log line. False when not one face opened
    // (texts are then not drawn).
    bool Init();
    bool ready() const { return !faces_.empty(); }

    TextPicture Render(const TextRequest& request);
    // Lays the text out as Render does, without drawing it.
    TextSize Measure(const TextRequest& request);
    // Whether text of that size stays inside a box of boxW x boxH pixels: the letters' block, not
    // the outline's margin, and a pixel or two of slack for rounding.
    static bool Fits(const TextSize& size, const TextRequest& request, float boxW, float boxH);
    // The largest letter size from the request's down to minPixels at which the text fits the box
    // (minPixels when none does); an outline keeps to an 18th of the letters. Remembered per text.
    int FitPixelSize(const TextRequest& request, int minPixels, float boxW, float boxH);
    static int OutlineFor(int pixelSize) { return pixelSize + 9 >= 36 ? (pixelSize + 9) / 18 : 1; }

    // Every character of the text has a face that draws it; the first one without goes to missing.
    bool CanDraw(std::string_view utf8, uint32_t* missing = nullptr);
    // The file of the face that draws a character, empty when none does.
    std::string FaceFileFor(uint32_t codepoint);

    static std::vector<uint32_t> DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(const std::vector<uint32_t>& codepoints, size_t begin, size_t end);

private:
    enum class Script { General, Cjk, Thai, Arabic, Hebrew };
    struct Face {
        std::string file;
        int index = 0;
        Script script = Script::General;
        TTF_Font* probe = nullptr;  // opened at one size, to ask which characters it has
    };
    struct Char {
        uint32_t cp;
        int run;
        int face;
    };
    struct Line {
        size_t begin = 0, end = 0;
    };
    struct LineMetrics {
        int width = 0, ascent = 0, height = 0;
    };
    // A text split into faces and lines, ready to draw.
    struct Laid {
        std::vector<Char> chars;
        std::vector<eng::Color> colors;
        std::vector<Line> lines;
        std::vector<LineMetrics> metrics;
        int pixels = 0, pad = 0, blockWidth = 0, blockHeight = 0;
    };

    bool LayOut(const TextRequest& request, Laid& laid);

    int AddFace(const std::string& file, int index, Script script, bool required);
    int CustomFace(const std::string& name);
    TTF_Font* Sized(int face, int pixels, int outline);
    bool Provides(int face, uint32_t cp) const;
    int ChooseFace(uint32_t cp, int current, int custom) const;
    // Spaces and punctuation between right-to-left and left-to-right words go with the latter.
    void LeadNeutralsIntoLeftToRight(std::vector<Char>& chars, int custom) const;
    int Measure(const std::vector<Char>& chars, size_t begin, size_t end, int pixels);
    std::vector<Line> Wrap(const std::vector<Char>& chars, int pixels, int wrapWidth);
    bool LineIsRightToLeft(const std::vector<Char>& chars, const Line& line) const;
    void DrawPiece(Image& target, const std::vector<Char>& chars, size_t begin, size_t end, int x, int y,
                   int pixels, const TextRequest& request, const std::vector<eng::Color>& colors);

    bool ttfStarted_ = false;
    std::vector<Face> faces_;
    std::map<std::string, int> custom_;  // font resource -> face, -1 when missing
    std::map<std::tuple<int, int, int>, TTF_Font*> sized_;
    std::map<std::string, int> fitted_;
};

}  // namespace desktop
