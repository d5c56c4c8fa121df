// The gallery's layout check on a small screen of its own: what it reports for overlapping texts,
// a text under a button, a text too big for its box (in some language of the table) and a picture
// that does not exist, and what it leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LayoutCheck.h"
#include "core/LanguageMgr.h"
#include "core/LanguageSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameHost.h"

namespace {

// Each test builds a little screen from Box, Label and Button, then asks Faults for the check's
// report. Objects are drawn in the order they are made, later ones on top, so the order of the
// calls is part of what a test says.
class LayoutCheckOnAScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, so canvas staying null
        // does no harm.
        if (!fonts.Init()) GTEST_SKIP() << "no font of the Debian font packages is installed";
        canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }

    // The base of the other two helpers: an object with a RectTransform, placed by its offset from
    // the parent. A centre of {0, 400} with a size of {800, 100} covers y 350 to 450 and x -400 to
    // 400.
    eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vector2 centre,
                         eng::Vector2 size) {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent->transform());
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        // The cast holds because CreateWith made the object with a RectTransform as its transform.
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        return go;
    }
    // The words are centred in the box, so short words in a wide box stand round its middle and
    // leave the sides bare.
    eng::Text* Label(const std::string& name, eng::GameObject* parent, eng::Vector2 centre, eng::Vector2 size,
                     const std::string& words, int font = 40) {
        auto* text = Box(name, parent, centre, size)->AddComponent<eng::Text>();
        text->SetText(words);
        text->SetFontSize(font);
        text->SetAlignment(eng::TextAnchor::MiddleCenter);
        return text;
    }
    // Hangs on the canvas itself, unlike Label, which takes a parent. The Image gives the button
    // something to draw and the caption is added by the test.
    eng::GameObject* Button(const std::string& name, eng::Vector2 centre, eng::Vector2 size) {
        eng::GameObject* go = Box(name, canvas, centre, size);
        go->AddComponent<eng::Image>();
        go->AddComponent<eng::Button>();
        return go;
    }
    // Runs one frame before checking, so the check sees the objects as they stand after an update
    // rather than as just made. Call it when the screen is complete; a second call would run
    // another frame.
    std::vector<std::string> Faults() {
        eng::Player::Get().Frame(1.0f / 70.0f);
        return LayoutCheck(fonts).Check("test");
    }
    // Looks for the part inside each report, not for a whole match. Two calls joined with && may
    // be met by two different faults, so a test that needs an exact set also checks the count.
    static bool Has(const std::vector<std::string>& faults, const std::string& part) {
        for (const std::string& f : faults)
            if (f.find(part) != std::string::npos) return true;
        return false;
    }

    GameHost host;  // a fresh engine and game state, and the assets folder
    // Declared after host, so it is built after the engine state is fresh and destroyed before
    // host is.
    desktop::FontSystem fonts;
    eng::GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutCheckOnAScreen, ASoundScreenHasNoFault) {
    eng::GameObject* play = Button("Play", {0, 0}, {400, 140});
    Label("Label", play, {0, 0}, {400, 140}, "Play");
    Label("Title", canvas, {0, 400}, {800, 100}, "Carlot");
    // A label over a button, wholly inside it, reads as its label even when it is not its child.
    Button("Shop", {0, -400}, {400, 140});
    // The price covers x -150 to 150 and y -440 to -360, inside the button's -200 to 200 and -470
    // to -330.
    Label("ShopPrice", canvas, {0, -400}, {300, 80}, "100");
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckOnAScreen, NamesOverlappingTextsATextUnderAButtonAndOneHalfOverAButton) {
    Label("Coins", canvas, {0, 0}, {400, 80}, "1000000");
    // Its box covers x -160 to 240 and y -30 to 50, well into the one for Coins at -200 to 200 and
    // -40 to 40.
    Label("Energy", canvas, {40, 10}, {400, 80}, "30/30");
    Label("Level", canvas, {0, 500}, {400, 80}, "Level 3");
    Button("Settings", {0, 500}, {300, 120});  // drawn over the level's words
    Button("Merge", {0, -500}, {300, 120});
    // The words are centred on x 120 and the button's right edge is at 150, so they run across
    // that edge.
    Label("Tip", canvas, {120, -500}, {300, 80}, "Tap here");  // half over it
    Label("Empty", canvas, {0, -500}, {300, 80}, "");          // empty texts are never in the way
    const auto faults = Faults();
    EXPECT_TRUE(Has(faults, "text 'Canvas/Coins' [")) << testing::PrintToString(faults);
    EXPECT_TRUE(Has(faults, "overlaps text 'Canvas/Energy'"));
    EXPECT_TRUE(Has(faults, "text 'Canvas/Level' [") &&
                Has(faults, "is hidden under button 'Canvas/Settings'"));
    EXPECT_TRUE(Has(faults, "text 'Canvas/Tip' [") && Has(faults, "overlaps button 'Canvas/Merge'"));
    // One fault for each of the three clashes; a fourth would mean that the empty text, which lies
    // on Merge, was reported too.
    EXPECT_EQ(faults.size(), 3u) << testing::PrintToString(faults);
}

TEST_F(LayoutCheckOnAScreen, SomethingOpaqueBetweenTwoTextsSeparatesThem) {
    Label("Behind", canvas, {0, 0}, {400, 80}, "Behind");
    eng::GameObject* panel = Box("Panel", canvas, {0, 0}, {1080, 1920});
    // An alpha of 0.8 is enough to count as covering, though the colour is not fully opaque.
    panel->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.8f});
    // A child of the panel, so it is drawn above it while sharing its place with Behind.
    Label("InFront", panel, {0, 0}, {400, 80}, "In front");
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckOnAScreen, ATextTooBigForItsBoxIsCutAndSoIsOneThatFitsOnlyInEnglish) {
    Label("Long", canvas, {0, 500}, {200, 50}, "A sentence far too long for its little box");
    // "Settings" fits; a longer translation of its row does not.
    LanguageUnit row;
    row.ID = 9001;
    row.English = "Settings";
    row.German = "Einstellungen und noch mehr Einstellungen";
    LanguageMgr::Instance().LanguageConfig.Units.push_back(row);
    eng::Text* settings = Label("Settings", canvas, {0, -500}, {260, 60}, "Settings");
    // The LanguageID ties the text to the row added above, which is how the check finds the German
    // words although the screen shows the English ones.
    settings->gameObject()->AddComponent<LanguageSetting>()->LanguageID = 9001;
    const auto faults = Faults();
    EXPECT_TRUE(Has(faults, "text 'Canvas/Long'") && Has(faults, "is cut: \"A sentence"))
        << testing::PrintToString(faults);
    EXPECT_TRUE(Has(faults, "text 'Canvas/Settings'") && Has(faults, "is cut in German: \"Einstellungen"))
        << testing::PrintToString(faults);
}

TEST_F(LayoutCheckOnAScreen, NamesAPictureThatDoesNotExist) {
    Box("Coin", canvas, {0, 0}, {100, 100})
        ->AddComponent<eng::Image>()
        ->SetSprite("UISprites/Common/NoSuchCoin");
    // A picture that does exist, as the counterpart: the single fault expected below must be the
    // one for Coin.
    Box("Star", canvas, {0, 300}, {100, 100})->AddComponent<eng::Image>()->SetSprite("UISprites/Common/Star");
    const auto faults = Faults();
    // An ASSERT, since faults[0] is read next and an empty list must end the test here.
    ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("image 'Canvas/Coin'"), std::string::npos);
    EXPECT_NE(faults[0].find("\"UISprites/Common/NoSuchCoin\", which does not exist"), std::string::npos);
}

TEST_F(LayoutCheckOnAScreen, NamesALetterNoFontDraws) {
    // In UTF-8 the bytes EE 80 80 carry the bits E, 00 and 00, which make U+E000; the A before it
    // is an ordinary letter.
    Label("Odd", canvas, {0, 0}, {400, 80}, "A\xEE\x80\x80");  // U+E000, a private-use letter
    const auto faults = Faults();
    EXPECT_TRUE(Has(faults, "text 'Canvas/Odd'") && Has(faults, "has a letter no font draws (U+E000)"))
        << testing::PrintToString(faults);
}
