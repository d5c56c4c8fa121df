/*
 * Tests four small widgets by building them from JSON, calling a method and stepping simulated
 * frames, 70 to the second unless a test gives its own length: a bar that lights up to three
 * stars, a column of cells that spins to a chosen one, a gem counter and a frame-rate readout. The
 * star bar is given its targets before it is shown, and the column is rolled to a stop before it
 * is told to blink. Sounds, time scale and the gem balance are global, so tests set or clear them
 * before measuring.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameFps.h"
#include "core/PlayerGem.h"
#include "core/PlayerPrefsManager.h"
#include "core/RollItem.h"
#include "core/StarsRate.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/unit/core/WidgetTestKit.h"

namespace {

// The bar starts at 0.7 so that Init has something to empty. The children of Gray and Light stand
// in star order, which Lit relies on.
const char* kStarBar = R"({"name": "StarsRate", "transform": {"kind": "RectTransform"},
  "components": [{"type": "StarsRate", "fields": {"StarsRateImg": "Bar", "StarsGrayContent": "Gray",
      "StarsLightContent": "Light", "StarsTargetText": ["Marks/M1", "Marks/M2", "Marks/M3"]}}],
  "children": [
    {"name": "Bar", "transform": {"kind": "RectTransform"}, "components": [{"type": "Image",
      "fields": {"type": 1, "fillMethod": 0, "fillAmount": 0.7}}]},
    {"name": "Gray", "transform": {"kind": "RectTransform"}, "children": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}]},
    {"name": "Light", "transform": {"kind": "RectTransform"}, "children": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}]},
    {"name": "Marks", "transform": {"kind": "RectTransform"}, "children": [
      {"name": "M1", "components": [{"type": "Text"}]}, {"name": "M2", "components": [{"type": "Text"}]},
      {"name": "M3", "components": [{"type": "Text"}]}]}]})";

class StarBar : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        eng::GameObject* go = Build(kStarBar);
        ASSERT_NE(go, nullptr);
        bar = go->GetComponent<StarsRate>();
        bar->Init(100, 110, 120);
        // Cleared after Init, so Chimes counts only what the test itself sets off.
        eng::AudioSource::ClearPlayLog();
    }
    // Which lit stars show, as "1" and "0" in star order.
    std::string Lit() const {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += bar->StarsLightContent->GetChild(i)->gameObject()->activeSelf() ? "1" : "0";
        return s;
    }
    int Chimes() const {
        return static_cast<int>(
            std::count_if(eng::AudioSource::PlayLog().begin(), eng::AudioSource::PlayLog().end(),
                          [](const eng::AudioPlayRecord& r) { return r.clip == "tstar_2"; }));
    }
    StarsRate* bar = nullptr;
};

}  // namespace

TEST_F(StarBar, InitEmptiesTheBarAndLabelsTheMarks) {
    EXPECT_EQ(bar->StarsRateImg->fillAmount(), 0);
    EXPECT_EQ(Lit(), "000");
    EXPECT_TRUE(bar->StarsGrayContent->GetChild(2)->gameObject()->activeSelf());
    EXPECT_EQ(bar->StarsTargetText[0]->text(), "100M");
    EXPECT_EQ(bar->StarsTargetText[2]->text(), "120M");
}

TEST_F(StarBar, FullRateLightsTheThreeStarsOneAfterAnotherUpToTheThird) {
    int done = 0;
    bar->ShowStars(1, [&] { ++done; });
    std::vector<std::string> seen{Lit()};
    int frames = 0;
    while (done == 0 && frames < 70 * 3) {
        Frames(1);
        ++frames;
        // Only changes are kept; two stars lit in one frame would leave a gap in the list.
        if (Lit() != seen.back()) seen.push_back(Lit());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"000", "100", "110", "111"}));
    EXPECT_FALSE(bar->StarsGrayContent->GetChild(2)->gameObject()->activeSelf());
    EXPECT_EQ(bar->StarsRateImg->fillAmount(), 1.0f);
    EXPECT_EQ(Chimes(), 3);
    EXPECT_NEAR(frames / 70.0f, 1.85f, 0.03f) << "1.5 s of fill, then 0.35 s";
}

TEST_F(StarBar, RateDecidesHowManyStarsLight) {
    struct Case {
        float rate;
        const char* lit;
    };
    // The second star needs exactly half and the third the full rate: 0.49 still gives one star,
    // 0.5 gives two, and 0.99 stays at two.
    for (Case c : {Case{0, "000"}, Case{0.3f, "100"}, Case{0.49f, "100"}, Case{0.5f, "110"},
                   Case{0.99f, "110"}, Case{1, "111"}}) {
        bar->Init(1, 2, 3);
        int done = 0;
        bar->ShowStars(c.rate, [&] { ++done; });
        // The callback is due at 1.85 s whatever the rate, even at 0, so it is checked at 1.8 s
        // and 1.9 s.
        Seconds(1.8f);
        EXPECT_EQ(done, 0) << c.rate;
        Seconds(0.1f);
        EXPECT_EQ(done, 1) << c.rate;
        EXPECT_EQ(Lit(), c.lit) << c.rate;
    }
}

TEST_F(StarBar, ThirdStarLightsAtFullRateEvenWhenTheFillTakesOnlyTwoSteps) {
    // A sped-up game with long frames: the fill goes 0, 0.89, 1.
    eng::Time::SetTimeScale(4);
    int done = 0;
    bar->ShowStars(1, [&] { ++done; });
    // Each frame is 1/3 s of real time and 4/3 s of game time, and 4/3 s of the 1.5 s fill is
    // 0.89. The last step jumps from there straight to 1, and the third star must still light on
    // it.
    Frames(3, 1.0f / 3.0f);
    EXPECT_EQ(Lit(), "111");
    eng::Time::SetTimeScale(1);
    Seconds(0.4f);
    EXPECT_EQ(done, 1);
}

namespace {

// A column of four cells over a strip that spins with an authored curve. The curve swings back
// first (the strip rises above its start) before it runs down.
class RollColumn : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        eng::GameObject* go = Build(R"({"name": "Roll", "transform": {"kind": "RectTransform"},
          "components": [{"type": "RollItem", "fields": {"Content": "Strip", "ContentGroup": "Strip",
              "curve": [[0, 0, 0, 0], [0.1, -0.1, 0, 0], [1, 1, 0, 0]]}}],
          "children": [{"name": "Strip", "transform": {"kind": "RectTransform"},
            "components": [{"type": "CanvasGroup"}],
            "children": [{"name": "C0", "transform": {"kind": "RectTransform"}},
                         {"name": "C1", "transform": {"kind": "RectTransform"}},
                         {"name": "C2", "transform": {"kind": "RectTransform"}},
                         {"name": "C3", "transform": {"kind": "RectTransform"}}]}]})");
        ASSERT_NE(go, nullptr);
        roll = go->GetComponent<RollItem>();
        strip = roll->Content.get();
    }
    // Where each cell shows, relative to the column.
    std::vector<float> Shown() const {
        std::vector<float> ys;
        for (int i = 0; i < strip->childCount(); ++i)
            ys.push_back(strip->localPosition().y + strip->GetChild(i)->localPosition().y);
        // Cells are moved within the strip as it rolls, so child order says nothing about height;
        // once sorted, ys[0] is the lowest.
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    // The cell resting in the window.
    int Landed() const {
        for (int i = 0; i < strip->childCount(); ++i)
            if (std::fabs(strip->localPosition().y + strip->GetChild(i)->localPosition().y) < 1) return i;
        return -1;
    }
    RollItem* roll = nullptr;
    eng::Transform* strip = nullptr;
};

}  // namespace

TEST_F(RollColumn, CellsStayStackedOverTheWindowAlsoWhileTheStripIsAboveItsStart) {
    EXPECT_EQ(strip->GetChild(3)->localPosition().y, 600);
    // Ten turns of four cells plus one more make 41 cells of 200, so the strip ends at -8200. The
    // curve's -0.1 first lifts it by 820.
    roll->StartRoll(1, 10, 0);
    bool wentAbove = false;
    for (int f = 0; f < 70 * 8 + 5 && !roll->Completed; ++f) {
        Frames(1);
        wentAbove = wentAbove || strip->localPosition().y > 200;
        std::vector<float> ys = Shown();
        // With the lowest cell between -200 and 0 and the others stacked 200 apart, the window at
        // 0 stays covered in each frame.
        ASSERT_GT(ys[0], -200.5f) << "frame " << f;
        ASSERT_LE(ys[0], 0.5f) << "frame " << f;
        for (size_t i = 1; i < ys.size(); ++i)
            ASSERT_NEAR(ys[i] - ys[i - 1], 200, 0.5f) << "frame " << f;
    }
    EXPECT_TRUE(wentAbove) << "the curve swung the strip up first";
    EXPECT_TRUE(roll->Completed);
    EXPECT_EQ(roll->CurrentIndex, 1);
    EXPECT_FLOAT_EQ(strip->localPosition().y, -200 * 41);
    EXPECT_EQ(Landed(), 1);
}

TEST_F(RollColumn, SecondRollCountsOnFromWhereTheFirstLanded) {
    roll->StartRoll(1, 10, 0);
    Seconds(8.1f);
    roll->StartRoll(3, 10, 0.4f);
    EXPECT_FALSE(roll->Completed);
    EXPECT_EQ(roll->CurrentIndex, 3);
    Seconds(8.45f);
    EXPECT_TRUE(roll->Completed);
    // The second roll adds 42 cells: ten turns and the two from cell 1 to cell 3. The total of 83
    // leaves 3 when divided by 4, which is the cell that lands.
    EXPECT_FLOAT_EQ(strip->localPosition().y, -200 * 41 - 200 * 42);
    EXPECT_EQ(Landed(), 3);
}

TEST_F(RollColumn, StoppedColumnBlinksExactlyTwiceAndOnlyWhenShown) {
    roll->StartRoll(0, 1, 0);
    Seconds(8.1f);
    eng::CanvasGroup* group = roll->ContentGroup.get();
    roll->ShowCompletedAni();
    int dips = 0;
    bool low = false;
    for (int f = 0; f < 70 * 4; ++f) {
        Frames(1);
        // Counts the moment alpha falls below 0.7; low remembers the last frame, so one dip
        // lasting many frames counts once.
        if (!low && group->alpha() < 0.7f) ++dips;
        low = group->alpha() < 0.7f;
    }
    EXPECT_EQ(dips, 2);
    EXPECT_EQ(roll->AniPlayedTimes, 2);
    roll->ShowCompletedAni();
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 1.0f) << "no third blink";

    roll->StartRoll(1, 1, 0);
    Seconds(8.1f);
    roll->gameObject()->SetActive(false);
    roll->ShowCompletedAni();
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 1.0f) << "a hidden column does not blink";
}

namespace {
using GemCounter = WidgetTest;

PlayerGem* MakeCounter(eng::GameObject* canvas, const std::string& name) {
    eng::GameObject* go = eng::Templates::Build(
        eng::Json::parse(R"({"name": ")" + name + R"(", "transform": {"kind": "RectTransform"},
          "components": [{"type": "PlayerGem", "fields": {"GemText": "GemText", "GemBG": "GemBG"}}],
          "children": [{"name": "GemBG", "transform": {"kind": "RectTransform"}},
                       {"name": "GemText", "components": [{"type": "Text"}]}]})"),
        "gem counter", canvas->transform());
    return go->GetComponent<PlayerGem>();
}
}  // namespace

TEST_F(GemCounter, MirrorsTheSavedBalanceAndTheLastEnabledIsTheInstance) {
    // Saved before the counters exist, so the 75 must be read as they come up, with no frame run.
    PlayerPrefsManager::Instance().SetPlayerDiamond(75);
    PlayerGem* market = MakeCounter(canvas, "MarketGem");
    PlayerGem* shop = MakeCounter(canvas, "ShopGem");
    EXPECT_EQ(PlayerGem::Instance(), shop);
    EXPECT_EQ(market->GemText->text(), "75");
    PlayerPrefsManager::Instance().SetPlayerDiamond(42);
    Frames(1);
    EXPECT_EQ(shop->GemText->text(), "42");
    // Switching it off and on enables it again, which makes it the last enabled one.
    market->gameObject()->SetActive(false);
    market->gameObject()->SetActive(true);
    EXPECT_EQ(PlayerGem::Instance(), market);
}

TEST_F(GemCounter, CountUpStepsByAFifthOfTwentyFiveAndStopsAtTheBalance) {
    PlayerPrefsManager::Instance().SetPlayerDiamond(500);
    PlayerGem* gem = MakeCounter(canvas, "Gem");
    struct Case {
        int saved, shown, grant, after;
    };
    // A call moves the shown number by grant / 25 in whole numbers, but at least 1: 24 gives 1,
    // 100 gives 4, 1000 gives 40. It stops at the saved balance, so 2 with a step of 4 ends at 3,
    // and 3 stays.
    for (Case c : {Case{500, 0, 10, 1}, Case{500, 0, 24, 1}, Case{500, 0, 25, 1}, Case{500, 0, 100, 4},
                   Case{500, 0, 1000, 40}, Case{3, 2, 100, 3}, Case{3, 3, 10, 3}}) {
        PlayerPrefsManager::Instance().SetPlayerDiamond(c.saved);
        gem->UpdateGem(c.shown);
        gem->GetGemAct(c.grant);
        EXPECT_EQ(gem->CurShowGem, c.after) << c.grant << " toward " << c.saved;
    }
    EXPECT_EQ(gem->GemText->text(), "3");
}

TEST_F(GemCounter, FrameRateReadoutShowsTheAverageOnceASecondHasPassed) {
    eng::GameObject* go = Build(R"({"name": "Fps", "components": [{"type": "Text"}, {"type": "GameFps",
        "fields": {"FPSText": ""}}]})");
    // 4 x 0.25 s is exactly one second, and the text waits until more has passed. The fifth frame
    // gives 5 / 1.25 = 4.
    Frames(4, 0.25f);
    EXPECT_EQ(go->GetComponent<eng::Text>()->text(), "") << "exactly one second is not yet more";
    Frames(1, 0.25f);
    EXPECT_EQ(go->GetComponent<eng::Text>()->text(), "FPS:4");
    // The average runs from the start and is cut to a whole number: 8 / 1.4 = 5.7 shows as 5.
    Frames(3, 0.05f);  // 8 frames in 1.4 s
    EXPECT_EQ(go->GetComponent<eng::Text>()->text(), "FPS:5");
}
