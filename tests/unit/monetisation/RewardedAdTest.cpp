// Rewarded ads from the button to the grant: what pays and what does not, the clocks and the
// watched-ads missions, skip tickets, the readiness watch, and the one-shot callbacks of the
// ad wrapper.
#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Player.h"
#include "road/MissionMgr.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "tests/unit/monetisation/AdTestFixture.h"

namespace {

// Each test makes a button, presses it, lets the fake ad source fill, fail or play the ad, and
// compares the grants, mission progress and interstitial clocks with what they were before. The
// members host and ads and the helper Layer() come from the base fixture, while paid is the shared
// counter that shows whether a grant ran.
class RewardedAdTest : public AdLayerTest {
protected:
    // A button of the given kind on an object of its own, granting one per reward.
    template <class Button>
    Button* MakeButton() {
        auto* go = eng::GameObject::Create("RewardButton");
        auto* button = go->AddComponent<Button>();
        // The lambda captures the fixture, so buttons made here all add to the same paid. A test
        // that must tell two buttons apart replaces this delegate on one of them.
        button->RewardDelegate = [this] { ++paid; };
        return button;
    }
    // Returns the highest progress among the watchAds missions, or 0 when there is none. Callers
    // take it before and after an ad and compare, so the starting value does not matter.
    static int WatchAdsProgress() {
        int progress = 0;
        for (const auto& mission : MissionMgr::Instance().Missions().Unites)
            if (mission.Type == "watchAds") progress = std::max(progress, mission.Progress);
        return progress;
    }
    // Ready and the interstitial clocks where the reduction shows.
    void Loaded() {
        // The frames run before the clocks are set, so whatever those frames do to the clocks is
        // overwritten and the test starts from exactly 30.
        ads->FillLoad(Rewarded());
        host.RunFrames(2);
        Layer()->SetPopAdWaitedTime(30);
        Layer()->SetFakePopAdWaitedTime(30);
    }

    int paid = 0;
};

TEST_F(RewardedAdTest, OnlyARewardReportedBeforeTheCloseOfItsOwnAdPays) {
    struct Case {
        const char* name;
        bool reward;
        bool rewardFirst;
        int pays;
    };
    const std::vector<Case> cases = {
        {"reward, then close", true, true, 1},
        {"closed without a reward", false, true, 0},
        {"reward reported after the close", true, false, 0},
    };
    // With a reduction of 25 and both clocks at 30, a paid ad leaves 30 - 25 = 5 and an unpaid one
    // leaves 30, so the two outcomes cannot be confused.
    Remote("cfg_ads_rewarded_reducedTime", "25");
    auto* button = MakeButton<RewardAdBtnMgr>();
    int closed = 0;
    button->CloseDelegate = [&] { ++closed; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paid = 0;
        closed = 0;
        // Each case needs a fresh load, because the close at the end of the previous one put the
        // button back to not ready. This also sets the clocks to 30 again.
        Loaded();
        ASSERT_TRUE(button->RewardAdReady);
        const int missions = WatchAdsProgress();
        button->OnClickBtn();
        // The count of shows runs on across the cases, so the expected total is the case's index
        // plus one: 1, 2, then 3. The index comes from the address of c, which works only while c
        // is a reference into the vector.
        ASSERT_EQ(ads->Count("show " + Rewarded()), 1 + static_cast<int>(&c - cases.data()));
        ads->PlayShown(Rewarded(), c.reward, c.rewardFirst);
        EXPECT_EQ(paid, c.pays);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(button->RewardAdReady) << "the close puts the button back to loading";
        // A case pays 0 or 1, so the same number serves as the expected step in mission progress.
        EXPECT_EQ(WatchAdsProgress(), missions + c.pays);
        EXPECT_EQ(Layer()->PopAdWaitedTime(), c.pays ? 5 : 30);
        EXPECT_EQ(Layer()->FakePopAdWaitedTime(), c.pays ? 5 : 30);
    }
}

TEST_F(RewardedAdTest, TwoAdsInARowRunOnlyTheirOwnCallbacks) {
    auto* first = MakeButton<RewardAdBtnMgr>();
    auto* second = MakeButton<RewardAdBtnMgr>();
    int secondPaid = 0;
    // Replacing the shared delegate separates the two grants. If the first button's callback were
    // still attached during the second ad, paid would reach 2.
    second->RewardDelegate = [&] { ++secondPaid; };
    Loaded();
    first->OnClickBtn();
    ads->PlayShown(Rewarded(), true);
    Loaded();
    second->OnClickBtn();
    ads->PlayShown(Rewarded(), true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(secondPaid, 1);
}

TEST_F(RewardedAdTest, ARequestWithNoAdLoadedLeavesNoHandlerForALaterShow) {
    auto* stale = MakeButton<RewardAdBtnMgr>();
    Loaded();
    ads->DisplayFailed(Rewarded());  // another ad took the screen; nothing is loaded now
    ads->FailLoad(Rewarded());
    // No frame runs between losing the ad and this click, so the button has had no check in which
    // to notice the loss.
    stale->OnClickBtn();  // still marked ready: the ad went meanwhile
    EXPECT_EQ(ads->Count("show " + Rewarded()), 0);
    EXPECT_FALSE(stale->RewardAdReady) << "back to its loading look";
    // An empty event slot converts to false. A handler left here would run on the next ad, and the
    // stale button's grant would then show up in paid below.
    EXPECT_FALSE(Mediation().EventRewarded);
    EXPECT_FALSE(Mediation().EventClosedAd);
    EXPECT_FALSE(Mediation().EventRewardShow);

    // The plain button's path shows the next ad and its reward reaches only that button's grant.
    auto* plain = MakeButton<RewardBase>();
    int plainPaid = 0;
    plain->RewardDelegate = [&] { ++plainPaid; };
    ads->FillLoad(Rewarded());
    // The click follows the fill with no frame between them, so this path does not depend on a
    // button first being marked ready.
    plain->OnClickBtn();
    ads->PlayShown(Rewarded(), true);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(plainPaid, 1);
}

TEST_F(RewardedAdTest, ThePlainButtonPaysWithoutMovingTheClocksOrTheMissions) {
    auto* plain = MakeButton<RewardBase>();
    int clicks = 0;
    plain->ClickDelegate = [&] { ++clicks; };
    plain->OnClickBtn();
    EXPECT_EQ(clicks, 1) << "the click runs even with no ad";
    EXPECT_EQ(ads->Count("show " + Rewarded()), 0);
    Loaded();
    const int missions = WatchAdsProgress();
    plain->OnClickBtn();
    ads->PlayShown(Rewarded(), true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(WatchAdsProgress(), missions);
    EXPECT_EQ(Layer()->PopAdWaitedTime(), 30);
}

TEST_F(RewardedAdTest, SkipTicketsPayWithoutAnAdAndThenTheAdIsNeeded) {
    PlayerPrefsManager::Instance().SetSkipRewardAdTicketCount(2);
    auto* button = MakeButton<RewardAdsBtnBaseAlphaAni>();
    int clicks = 0;
    button->ClickDelegate = [&] { ++clicks; };
    host.RunFrames(2);
    const int missions = WatchAdsProgress();
    button->OnClickBtn();
    button->OnClickBtn();
    EXPECT_EQ(paid, 2);
    // Each press spends one ticket, so two presses take the count from 2 to 0. They pay at once
    // and pass by the click hook, the missions and the ad.
    EXPECT_EQ(PlayerPrefsManager::Instance().SkipRewardAdTicketCount(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(WatchAdsProgress(), missions);
    EXPECT_EQ(ads->Count("show " + Rewarded()), 0);

    button->OnClickBtn();
    EXPECT_EQ(ads->Count("show " + Rewarded()), 0) << "no ticket and no ad: nothing";
    Loaded();
    // Loaded() runs only two frames, which is too short for a check made once a second, so the
    // test waits a little over a second before pressing again.
    RunSeconds(1.1f);  // the button's next check
    button->OnClickBtn();
    EXPECT_EQ(ads->Count("show " + Rewarded()), 1);
}

TEST_F(RewardedAdTest, ButtonsWatchOnceASecondAndTurnReadyOnTheNextStepWhenEnabledWithAnAd) {
    auto* button = MakeButton<RewardAdBtnMgr>();
    int loaded = 0;
    button->LoadedDelegate = [&] { ++loaded; };
    // The first check falls in these frames and finds no ad. That is why the ad filled next goes
    // unnoticed for two more frames and is picked up only after the 1.05 seconds.
    host.RunFrames(3);
    EXPECT_FALSE(button->RewardAdReady);
    ads->FillLoad(Rewarded());
    host.RunFrames(2);
    EXPECT_FALSE(button->RewardAdReady) << "the next check is a second later";
    RunSeconds(1.05f);
    EXPECT_TRUE(button->RewardAdReady);
    EXPECT_EQ(loaded, 1);

    // Enabled again with the ad there: ready on the first physics step.
    auto* alpha = MakeButton<RewardAdsBtnBaseAlphaAni>();
    host.RunFrames(2);
    ASSERT_TRUE(alpha->RewardAdReady);
    // Switching the object off and on clears the ready flag at once, and the flag returns only
    // when frames run, even though the ad was there all along.
    alpha->gameObject()->SetActive(false);
    alpha->gameObject()->SetActive(true);
    EXPECT_FALSE(alpha->RewardAdReady);
    host.RunFrames(2);
    EXPECT_TRUE(alpha->RewardAdReady);

    Remote("cfg_ads_rewarded_enable", "0");
    alpha->SetRewardBtnEnable();
    // Three seconds cover more than one check, so a flag that is still false is not just a check
    // that has yet to come.
    RunSeconds(3);
    EXPECT_FALSE(alpha->RewardAdReady) << "rewarded ads switched off remotely";
}

TEST_F(RewardedAdTest, ATryHookAnsweringNoStillRunsTheClickButShowsNoAd) {
    auto* button = MakeButton<RewardAdBtnMgr>();
    int clicks = 0;
    button->ClickDelegate = [&] { ++clicks; };
    button->TryClickDelegate = [] { return false; };
    Loaded();
    button->OnClickBtn();
    // The click hook runs although the try hook refused. Since no ad was used up, the button also
    // stays ready.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ads->Count("show " + Rewarded()), 0);
    EXPECT_TRUE(button->RewardAdReady);
}

TEST_F(RewardedAdTest, ThePanelsButtonsCarryTheirLoadingLook) {
    for (const char* tag : {"UICoolDown", "UIGameFinish"}) {
        SCOPED_TRACE(tag);
        UIManager::ShowUI(tag);
        UIBase* panel = UIManager::GetUI(tag);
        ASSERT_NE(panel, nullptr);
        eng::GameObject* button = panel->Child("RewardBtn");
        ASSERT_NE(button, nullptr);
        // The two panels may use different button classes, so the component found decides which
        // look is checked: running dots for one, a started alpha animation for the other.
        if (auto* dots = button->GetComponent<RewardAdBtnMgr>()) {
            ASSERT_TRUE(dots->DotAnimation);
            EXPECT_EQ(dots->DotAnimation->Dots.size(), 3u);
            EXPECT_TRUE(dots->DotAnimation->gameObject()->activeInHierarchy()) << "no ad yet: the dots run";
        } else {
            auto* pulse = button->GetComponent<RewardAdsBtnBaseAlphaAni>();
            ASSERT_NE(pulse, nullptr);
            ASSERT_TRUE(pulse->AlphaAnimation);
            EXPECT_EQ(pulse->AlphaAnimation->AniState, AnimationState::Started);
        }
        UIManager::HideUI(tag);
    }
}

}  // namespace
