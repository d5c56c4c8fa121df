/*
 * Checks the short-lived tips for coins, gems, energy and text, the level labels on cars, and the
 * hand that guides a new player. Tips and labels come from pools: an entry is busy from the call
 * until its motion ends, a free one is taken again, and otherwise the pool grows. The tests
 * therefore let measured time pass between calls and compare pool sizes. The guide hand works
 * differently, as a saved static step decides which hand is visible.
 */
#include <gtest/gtest.h>

#include "core/CarPointTip.h"
#include "core/GetedCoinTipMgr.h"
#include "core/GetedEnergyTipMgr.h"
#include "core/GetedGemTipMgr.h"
#include "core/PlayBtnGuideTip.h"
#include "core/TextTipMgr.h"
#include "core/UIMergeInfoTip.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/unit/core/WidgetTestKit.h"

namespace {

class RewardTips : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        layer = Load("Tips/TipLayer");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the layer.
        ASSERT_NE(layer, nullptr);
    }
    // An unset reference gives a readable marker, so the comparison fails with a message instead
    // of crashing on null.
    static std::string TextOf(const eng::Ref<eng::Text>& text) { return text ? text->text() : "<none>"; }
    eng::GameObject* layer = nullptr;
};

}  // namespace

TEST_F(RewardTips, TheLayerMakesEveryPoolReachable) {
    ASSERT_NE(GetedCoinTipMgr::Instance(), nullptr);
    ASSERT_NE(GetedGemTipMgr::Instance(), nullptr);
    ASSERT_NE(GetedEnergyTipMgr::Instance(), nullptr);
    ASSERT_NE(TextTipMgr::Instance(), nullptr);
    eng::Destroy(layer);
    Frames(1);
    EXPECT_EQ(GetedCoinTipMgr::Instance(), nullptr) << "absent once its scene object is gone";
    EXPECT_EQ(TextTipMgr::Instance(), nullptr);
}

// At the second call the first pop-up is 0.2 s into its rise, so a second one is made. After 0.6 s
// more, 0.8 s in all, the first is free, hidden and back at zero, and the third call takes it
// again instead of growing the pool.
TEST_F(RewardTips, BusyCoinPopUpIsNotReusedAndAFreeOneIs) {
    GetedCoinTipMgr& coins = *GetedCoinTipMgr::Instance();
    coins.ShowTip(120);
    Seconds(0.2f);
    coins.ShowTip(30);
    ASSERT_EQ(coins.Tips.size(), 2u) << "the first is still rising";
    GetedCoinTip* first = coins.Tips[0].get();
    EXPECT_EQ(TextOf(first->CoinText), "+120");
    EXPECT_EQ(TextOf(coins.Tips[1]->CoinText), "+30");
    EXPECT_TRUE(first->InUsing);

    Seconds(0.6f);
    EXPECT_FALSE(first->InUsing);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->ContentRoot->localPosition(), eng::Vector3::zero());
    coins.ShowTip(500);
    ASSERT_EQ(coins.Tips.size(), 2u);
    EXPECT_TRUE(first->InUsing);
    EXPECT_EQ(TextOf(first->CoinText), "+500");
    EXPECT_EQ(first->ContentRoot->localPosition(), (eng::Vector3{0, -200, 0})) << "starts 200 below again";
}

TEST_F(RewardTips, GemAndEnergyPopUpsRiseInTheirOwnTime) {
    GetedGemTipMgr::Instance()->ShowTip(300);
    GetedEnergyTipMgr::Instance()->ShowTip(20, 0.02f);
    GetedGemTip* gem = GetedGemTipMgr::Instance()->Tips.at(0).get();
    GetedEnergyTip* energy = GetedEnergyTipMgr::Instance()->Tips.at(0).get();
    EXPECT_EQ(TextOf(gem->GemText), "+300");
    EXPECT_EQ(TextOf(energy->EnergyText), "+20");
    Seconds(0.6f);
    EXPECT_FALSE(gem->InUsing);
    EXPECT_TRUE(energy->InUsing) << "0.02 s delay and 0.75 s rise";
    // This makes 0.8 s in all, just past the 0.77 s that the energy pop-up needs for delay and
    // rise.
    Seconds(0.2f);
    EXPECT_FALSE(energy->InUsing);
}

TEST_F(RewardTips, FloatingTextRisesFromBelowAndFrees) {
    TextTipMgr& tips = *TextTipMgr::Instance();
    tips.ShowTip("No More Place");
    ASSERT_EQ(tips.Tips.size(), 1u);
    TextTip* tip = tips.Tips[0].get();
    EXPECT_EQ(TextOf(tip->TipText), "No More Place");
    // Checked before any frame runs, because the rise would already have moved the tip. Here the
    // tip's own transform moves, while the coin pop-up moves its ContentRoot.
    EXPECT_EQ(tip->transform()->localPosition(), (eng::Vector3{0, -65, 0}));
    EXPECT_TRUE(tip->InUsing);
    tips.ShowTip("Opps, lack of coins!");
    EXPECT_EQ(tips.Tips.size(), 2u);
    Seconds(0.8f);
    EXPECT_FALSE(tip->InUsing);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    tips.ShowTip("No More Place");
    EXPECT_EQ(tips.Tips.size(), 2u);
}

// The pool is still empty, so this call has to create a pop-up from the template. A path that
// names nothing must throw and not be passed over in silence.
TEST_F(RewardTips, MissingPopUpTemplateIsAFaultOfTheBuild) {
    GetedCoinTipMgr::Instance()->TipPrefab = "Tips/NoSuchTip";
    EXPECT_THROW(GetedCoinTipMgr::Instance()->ShowTip(1), BuildFault);
}

namespace {

class LevelLabels : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        eng::GameObject* go =
            eng::GameObject::CreateWith<eng::RectTransform>("MergeInfoTip", canvas->transform());
        tips = go->AddComponent<UIMergeInfoTip>();
    }
    // Hidden labels stay in CarLvTips for later use, so the size of the list does not tell how
    // many can be seen.
    int Shown() const {
        int n = 0;
        for (const auto& t : tips->CarLvTips)
            n += t && t->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    UIMergeInfoTip* tips = nullptr;
};

}  // namespace

// Three cars make three labels. One car afterwards keeps all three, rewrites the first to 7 and
// hides the other two; an empty list hides them all.
TEST_F(LevelLabels, OneLabelPerCarMadeAsNeededAndTheRestHidden) {
    tips->ShowCarLvTips({{3, {10, 20, 0}}, {5, {-40, 0, 0}}, {12, {0, 90, 0}}});
    ASSERT_EQ(tips->CarLvTips.size(), 3u);
    EXPECT_EQ(tips->CarLvTips[2]->LvText->text(), "12");
    EXPECT_EQ(tips->CarLvTips[0]->transform()->localPosition(), (eng::Vector3{10, 20, 0}));
    tips->ShowCarLvTips({{7, {0, 0, 0}}});
    EXPECT_EQ(tips->CarLvTips.size(), 3u);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(tips->CarLvTips[0]->LvText->text(), "7");
    tips->ShowCarLvTips({});
    EXPECT_EQ(Shown(), 0);
}

TEST_F(LevelLabels, LevelUpLabelRisesAndIsNotReusedUntilItsMotionEnds) {
    tips->ShowLvUpTip(4, {100, 0, 0});
    CarLvUpTip* first = tips->CarLvUpTips.at(0).get();
    EXPECT_EQ(first->LvUpText->text(), "Lv 4");
    // The label starts 20 above the given point: y 0 becomes 20.
    EXPECT_EQ(first->transform()->localPosition(), (eng::Vector3{100, 20, 0}));
    tips->ShowLvUpTip(5, {0, 0, 0});
    EXPECT_EQ(tips->CarLvUpTips.size(), 2u);
    Seconds(0.51f);
    // Release has the opposite sense of InUsing on the other tips: true means that the label may
    // be taken again.
    EXPECT_TRUE(first->Release);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    tips->ShowLvUpTip(6, {0, 0, 0});
    EXPECT_EQ(tips->CarLvUpTips.size(), 2u);
    EXPECT_EQ(first->LvUpText->text(), "Lv 6");
    // The first label was made before the second, so on reuse it has to move to the end of its
    // siblings, or the second would be drawn on top.
    EXPECT_EQ(first->transform()->GetSiblingIndex(), first->transform()->parent()->childCount() - 1)
        << "drawn over the other labels";
}

namespace {
using HandHint = WidgetTest;
}

// The guide runs 0, 1, 2, 3 and ends at -1. The last three rows make a call that does not belong
// to the current step, which must leave the step alone; a finished guide does not start again.
TEST_F(HandHint, StepsMoveOnOnlyFromTheirOwnStep) {
    struct Case {
        int from;
        void (*call)();
        int to;
    };
    const Case cases[] = {
        {0, PlayBtnGuideTip::OnCompletedLvOne, 1},    {1, PlayBtnGuideTip::OnCllickAddCar, 2},
        {2, PlayBtnGuideTip::OnClickAutoMergeCar, 3}, {3, PlayBtnGuideTip::OnClickPlay, -1},
        {2, PlayBtnGuideTip::OnClickPlay, 2},         {0, PlayBtnGuideTip::OnCllickAddCar, 0},
        {-1, PlayBtnGuideTip::OnCompletedLvOne, -1},
    };
    for (const Case& c : cases) {
        PlayBtnGuideTip::SetGuideStep(c.from);
        c.call();
        EXPECT_EQ(PlayBtnGuideTip::GuideStep(), c.to) << "from " << c.from;
        // 99 is no step, so a step that was never saved would show up here.
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayBtnGuideTipStep", 99), c.to);
    }
}

TEST_F(HandHint, ShowsTheHandOfTheSavedStepOnly) {
    eng::GameObject* go = eng::GameObject::Create("Guide", canvas->transform());
    // The object stays inactive until its three hands are assigned, so the hint starts with its
    // references filled.
    go->SetActive(false);
    auto* hint = go->AddComponent<PlayBtnGuideTip>();
    eng::GameObject* hands[3];
    const char* names[3] = {"AddCar", "AutoMerge", "Go"};
    for (int i = 0; i < 3; ++i)
        hands[i] = eng::GameObject::Create(names[i], go->transform());
    hint->AddCarHandTip = hands[0];
    hint->AutoMergeHandTip = hands[1];
    hint->GoHandTip = hands[2];
    go->SetActive(true);
    auto shown = [&] {
        std::string s;
        for (auto* h : hands)
            s += h->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "000") << "nothing before the first level is done";
    for (auto [step, expected] : std::vector<std::pair<int, std::string>>{
             {0, "000"}, {1, "100"}, {2, "010"}, {3, "001"}, {-1, "000"}}) {
        // The step changes without a call to the hint itself, which gets one frame to follow it.
        PlayBtnGuideTip::SetGuideStep(step);
        Frames(1);
        EXPECT_EQ(shown(), expected) << "step " << step;
    }
}

TEST_F(HandHint, PointerBobsBetweenItsBounds) {
    eng::GameObject* go = eng::GameObject::Create("Pointer");
    eng::GameObject* content = eng::GameObject::Create("Content", go->transform());
    auto* pointer = go->AddComponent<CarPointTip>();
    pointer->PointContent = content->transform();
    pointer->LowY = 0;
    pointer->HighY = 0.5f;
    // Both start values lie far outside the expected range, so the first sample replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        float y = content->transform()->localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Frames sample the motion at intervals and need not hit the turning points exactly, hence the
    // tolerance.
    EXPECT_NEAR(low, 0, 0.03f);
    EXPECT_NEAR(high, 0.5f, 0.03f);
}
