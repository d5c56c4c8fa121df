/*
 * Checks text drawing through FontSystem: which scripts have a face, how lines wrap, where
 * coloured runs land, how outlines look and how UTF-8 is decoded. The Fonts tests share one
 * FontSystem, built before the first of them and deleted after the last, and they are skipped when
 * it fails to start. Draw turns styled runs into a picture, whose line count, width or pixels are
 * then compared. The Utf8 test calls static functions and needs no fonts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/FontSystem.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

using namespace desktop;

namespace {

class Fonts : public ::testing::Test {
protected:
    // Runs once for the whole suite. A failed Init leaves fonts_ null, which is the signal SetUp
    // reads to skip each test.
    static void SetUpTestSuite() {
        fonts_ = new FontSystem();
        if (!fonts_->Init()) {
            delete fonts_;
            fonts_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    // A skip raised here keeps the test body from running, so the tests and Draw can use fonts_
    // without a null check.
    void SetUp() override {
        if (!fonts_) GTEST_SKIP() << "no font of the Debian font packages is installed";
    }

    static TextPicture Draw(std::vector<StyledRun> runs, int wrap = 0, int outline = 0) {
        TextRequest r;
        r.runs = std::move(runs);
        r.pixelSize = 32;
        r.wrapWidth = wrap;
        r.outline = outline;
        return fonts_->Render(r);
    }

    // The mean column of the opaque pixels close to a colour; -1 when there are none.
    static double MeanColumnOf(const Image& img, int r, int g, int b) {
        // Averages x over the matching pixels, so columns 10, 11 and 15 give 12. Real columns
        // start at 0, which leaves -1 free to mean that nothing matched.
        double sum = 0;
        int count = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // Four bytes per pixel, rows stored without padding. The cast makes the whole
                // index size_t arithmetic instead of int.
                const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                if (p[3] > 200 && std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 &&
                    std::abs(p[2] - b) < 40) {
                    sum += x;
                    ++count;
                }
            }
        return count ? sum / count : -1;
    }

    static FontSystem* fonts_;
};
FontSystem* Fonts::fonts_ = nullptr;

const eng::Color kRed{1, 0, 0, 1};
const eng::Color kBlue{0, 0, 1, 1};

// Walks the JSON depth first and notes the path of each string, so a failure can name its place:
// {"a":["x"]} under "T" yields "T/a[0]" with "x". Object keys are used only for the path, and
// numbers, booleans and nulls add nothing.
void CollectTexts(const eng::Json& j, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_string()) out.push_back({where, j.get<std::string>()});
    if (j.is_object())
        for (auto& [k, v] : j.items())
            CollectTexts(v, where + "/" + k, out);
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            CollectTexts(j[i], where + "[" + std::to_string(i) + "]", out);
}

}  // namespace

TEST_F(Fonts, EveryScriptOfTheGamesLanguagesHasAFace) {
    std::vector<std::pair<std::string, std::string>> texts = {{"Japanese", "車を合体させよう"},
                                                              {"Korean", "자동차를 합치세요"},
                                                              {"Chinese", "合并汽车赚取金币"},
                                                              {"ChineseTraditional", "合併汽車"},
                                                              {"Thai", "รวมรถเพื่อรับเหรียญ"},
                                                              {"Arabic", "ادمج السيارات"},
                                                              {"Hebrew", "מכונית"},
                                                              {"Russian", "Машина"},
                                                              {"Greek", "Αυτοκίνητο"},
                                                              {"Vietnamese", "Hợp nhất xe"},
                                                              {"Turkish", "Araba birleştir"},
                                                              {"Romanian", "Mașină"},
                                                              {"Polish", "Samochód"}};
    // And every text of the game's language table, once it is there.
    if (auto table = eng::Resources::LoadText("Data/GameLanguageConfig"))
        CollectTexts(eng::Json::parse(*table), "GameLanguageConfig", texts);
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every text that lacks a
    // face.
    for (const auto& [where, text] : texts) {
        uint32_t missing = 0;
        EXPECT_TRUE(fonts_->CanDraw(text, &missing)) << where << ": no face draws U+" << std::hex << missing;
    }
    EXPECT_NE(fonts_->FaceFileFor(U'車').find("CJK"), std::string::npos);
    EXPECT_NE(fonts_->FaceFileFor(U'ร').find("Thai"), std::string::npos);
    EXPECT_NE(fonts_->FaceFileFor(U'س').find("Arabic"), std::string::npos);
}

TEST_F(Fonts, LongTextWrapsToTheWidthAtSpacesAndBetweenChineseCharacters) {
    TextPicture one = Draw({{"Merge two cars of a level to get a better one", eng::Color::white()}});
    EXPECT_EQ(one.lines, 1);
    for (const char* text :
         {"Merge two cars of a level to get a better one", "合并两辆同级汽车获得更好的汽车赚取金币"}) {
        // The Chinese sample holds no spaces, so it can reach two lines only by breaking between
        // characters.
        TextPicture wrapped = Draw({{text, eng::Color::white()}}, 240);
        EXPECT_GE(wrapped.lines, 2) << text;
        // The picture may be two pixels wider than the wrap width, here 242 for 240.
        EXPECT_LE(wrapped.image.width, 240 + 2 * 1) << text;
    }
    // A word longer than the line is cut rather than left sticking out.
    TextPicture cut = Draw({{"Supercalifragilisticexpialidocious", eng::Color::white()}}, 150);
    EXPECT_GE(cut.lines, 2);
    EXPECT_LE(cut.image.width, 150 + 2);
    // Empty text counts as no line at all, while the blank line between two breaks does count.
    EXPECT_EQ(Draw({{"", eng::Color::white()}}).lines, 0);
    EXPECT_EQ(Draw({{"one\n\nthree", eng::Color::white()}}).lines, 3);
}

TEST_F(Fonts, ColourRunsKeepTheirColoursInReadingOrder) {
    TextPicture ltr = Draw({{"Need", kRed}, {" 100", kBlue}});
    double red = MeanColumnOf(ltr.image, 255, 0, 0), blue = MeanColumnOf(ltr.image, 0, 0, 255);
    // Without these checks a missing colour would slip through: a red of -1 is less than any blue
    // column and would satisfy the comparison below.
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    EXPECT_LT(red, blue);
    // A line that starts in Arabic reads from the right: its number stands to the left.
    TextPicture rtl = Draw({{"مطلوب", kRed}, {" 100", kBlue}});
    red = MeanColumnOf(rtl.image, 255, 0, 0);
    blue = MeanColumnOf(rtl.image, 0, 0, 255);
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    EXPECT_GT(red, blue);
}

TEST_F(Fonts, OutlineDrawsDarkEdgesAroundLightLetters) {
    // Looking at red alone is enough, because white letters have full red and a dark edge has
    // little.
    auto darkPixels = [](const Image& img) {
        int n = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
            if (img.rgba[i + 3] > 200 && img.rgba[i] < 60) ++n;
        return n;
    };
    EXPECT_EQ(darkPixels(Draw({{"PLAY", eng::Color::white()}}).image), 0);
    EXPECT_GT(darkPixels(Draw({{"PLAY", eng::Color::white()}}, 0, 2).image), 50);
}

TEST(Utf8, DecodesAndEncodesEveryLengthAndReplacesBrokenBytes) {
    const std::string text = "A\xC3\xA9\xE8\xBB\x8A\xF0\x9F\x9A\x97";  // A, e acute, a CJK car, an emoji car
    std::vector<uint32_t> cps = FontSystem::DecodeUtf8(text);
    EXPECT_EQ(cps, (std::vector<uint32_t>{'A', 0xE9, 0x8ECA, 0x1F697}));
    EXPECT_EQ(FontSystem::EncodeUtf8(cps, 0, cps.size()), text);
    // A sequence cut short yields one U+FFFD for each of its bytes, not one for the whole.
    EXPECT_EQ(FontSystem::DecodeUtf8("\xE8\xBB"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(FontSystem::DecodeUtf8("a\x80z"), (std::vector<uint32_t>{'a', 0xFFFD, 'z'}));
}
