// The daily calendar and its extra gifts: the reward day moves on at a new day's start only once
// its reward was claimed, claims pay gems or a car colour, and the milestone boxes start a new
// round once all are open.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameTimeMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/DailyExtraGiftMgr.h"
#include "monetisation/DailyRewardsMgr.h"
#include "park/MergeInfoMgr.h"
#include "tests/support/GameHost.h"

namespace {

using S = DailyRewardState;

class DailyRewardsTest : public ::testing::Test {
protected:
    // The scene is launched and two frames run before each test, so the calendar and the park are
    // asked only after start-up.
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(2);
    }
    static DailyRewardsMgr& Calendar() { return DailyRewardsMgr::Instance(); }
    // The first start of the next calendar day.
    static void NextDay() {
        // The clock must move before LoginGame, which judges the day at the moment it is called;
        // the other way round it would count as one more start on the same day.
        eng::Clock::Advance(86400);
        GameTimeMgr::Instance().LoginGame();
    }
    static std::vector<S> States() {
        return {Calendar().GetStateByDay(1), Calendar().GetStateByDay(2), Calendar().GetStateByDay(3)};
    }
    GameHost host;
};

TEST_F(DailyRewardsTest, TheRewardDayMovesOnAtANewDayOnlyOnceItsRewardWasClaimed) {
    EXPECT_EQ(States(), (std::vector<S>{S::WaitingClaim, S::NotReachDay, S::NotReachDay}));
    // Two new days pass with day 1 unclaimed, so the reward day stays at 1 instead of going to 3.
    NextDay();
    NextDay();
    EXPECT_EQ(DailyRewardsMgr::PlayerDailyRewardDay(), 1) << "a missed day is not lost";

    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Gems are compared with the amount held before the claim, so the test does not depend on what
    // a fresh save starts with.
    const int gems = prefs.PlayerDiamond();
    const DailyRewardUnit* day1 = Calendar().GetRewardInfoByDay(1);
    ASSERT_NE(day1, nullptr);
    ASSERT_EQ(day1->DailyRewardType(), DailyRewardType::Gems);
    Calendar().ClaimRewrad(*day1);
    EXPECT_EQ(prefs.PlayerDiamond(), gems + day1->RewardNum);
    EXPECT_EQ(States(), (std::vector<S>{S::Claimed, S::NotReachDay, S::NotReachDay}));
    // The claim alone does not move the reward day, and neither does a start on the same date; it
    // takes the new day below to make day 2 claimable.
    GameTimeMgr::Instance().LoginGame();  // another start the same day
    EXPECT_EQ(DailyRewardsMgr::PlayerDailyRewardDay(), 1);
    NextDay();
    EXPECT_EQ(States(), (std::vector<S>{S::Claimed, S::WaitingClaim, S::NotReachDay}));
    EXPECT_EQ(DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes(), 1);
    EXPECT_FALSE(DailyRewardsMgr::HasDailyReward());
}

TEST_F(DailyRewardsTest, ACarColourDayOwnsTheFourthColourOfItsLevelWithoutParkingIt) {
    MergeInfoMgr& park = MergeInfoMgr::Instance();
    const std::string gold = park.GetCarIdByLv(4, 4);
    ASSERT_FALSE(gold.empty());
    const auto parked = park.UnlockedParkedCount();
    // A reward built by hand, with day, type, gem count and car level in that order, so the test
    // does not depend on which table days pay a colour.
    Calendar().ClaimRewrad({7, "CarSkin", 0, 4});
    const auto& owned = park.MergedOutCars();
    EXPECT_NE(std::find(owned.begin(), owned.end(), gold), owned.end());
    EXPECT_EQ(park.UnlockedParkedCount(), parked);

    // A level the park does not have pays no car, but the day still counts as claimed.
    const size_t before = owned.size();
    Calendar().ClaimRewrad({8, "CarSkin", 0, 99});
    EXPECT_EQ(park.MergedOutCars().size(), before);
    // The claims carried days 7 and 8, yet the saved claim day is 1: it follows the calendar's own
    // reward day, not the day written in the reward.
    EXPECT_EQ(DailyRewardsMgr::DailyRewardClaimDay(), 1);
}

TEST_F(DailyRewardsTest, TheClaimCounterStartsFromTheClaimedDayWhenItWasNeverSaved) {
    DailyRewardsMgr::SetDailyRewardClaimDay(5);
    // Without a saved counter the claim day stands in for it. Once a counter is saved it wins,
    // even when it is lower, as with 2 against 5 below.
    EXPECT_EQ(DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes(), 5);
    DailyExtraGiftMgr::SetPlayerClaimedDailyRewardTimes(2);
    EXPECT_EQ(DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes(), 2);
}

TEST_F(DailyRewardsTest, OpeningTheLastBoxStartsANewRoundWithEveryBoxClosed) {
    std::vector<DailyExtraGift*> boxes;
    for (int day : {3, 7, 14}) {
        eng::GameObject* go = eng::GameObject::Create("Gift_" + std::to_string(day));
        auto* box = go->AddComponent<DailyExtraGift>();
        // The boxes get their days and the bar its text before the first frame runs, so the
        // components have their settings when they start.
        box->RewardDay = day;
        boxes.push_back(box);
    }
    auto* bar = eng::GameObject::Create("Bar")->AddComponent<DailyExtraRewards>();
    eng::GameObject* text = eng::GameObject::Create("Progress");
    bar->DailyExtraRewardsProgress = eng::Ref<eng::Text>(text->AddComponent<eng::Text>());
    host.RunFrames(1);

    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Seven claims reach the boxes of days 3 and 7, the second exactly on its limit, and leave the
    // box of day 14 shut.
    DailyExtraGiftMgr::SetPlayerClaimedDailyRewardTimes(7);
    int gems = prefs.PlayerDiamond();
    boxes[2]->OnClick();  // 14 not reached
    EXPECT_EQ(prefs.PlayerDiamond(), gems);
    for (int i : {0, 1}) {
        boxes[static_cast<size_t>(i)]->OnClick();
        // A box pays a varying amount from 5 to 9 gems, so the balance is taken again after each
        // click to measure the next payment alone.
        const int paid = prefs.PlayerDiamond() - gems;
        EXPECT_GE(paid, 5);
        EXPECT_LE(paid, 9);
        gems = prefs.PlayerDiamond();
    }
    boxes[0]->OnClick();  // already open
    EXPECT_EQ(prefs.PlayerDiamond(), gems);

    DailyExtraGiftMgr::SetPlayerClaimedDailyRewardTimes(14);
    // Opening the last open box ends the round: the claim counter goes from 14 back to 0 and the
    // round number from 0 to 1. The claimed marks must go too, or the boxes could not be opened in
    // the new round.
    boxes[2]->OnClick();
    EXPECT_EQ(DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes(), 0);
    EXPECT_EQ(DailyExtraGiftMgr::PlayerExtraRewardRound(), 1);
    for (DailyExtraGift* box : boxes)
        EXPECT_FALSE(DailyExtraGiftMgr::GiftClaimed(box->RewardDay)) << box->RewardDay;
    // The bar writes its text during a frame, so one has to run before the new count shows; the 14
    // in it is the day of the last box.
    host.RunFrames(1);
    EXPECT_EQ(text->GetComponent<eng::Text>()->text(), "0 / 14D.");
}

TEST_F(DailyRewardsTest, TheTableHasOneEntryADayAndEveryCarColourDayNamesALevelWithAFourthColour) {
    ASSERT_GE(Calendar().DailyRewardTotalDay(), 14);
    for (int day = 1; day <= Calendar().DailyRewardTotalDay(); ++day) {
        SCOPED_TRACE(day);
        const DailyRewardUnit* unit = Calendar().GetRewardInfoByDay(day);
        ASSERT_NE(unit, nullptr);
        if (unit->DailyRewardType() == DailyRewardType::Gems) {
            EXPECT_GT(unit->RewardNum, 0);
        } else {
            // Gems and car colours are the two kinds allowed, so a row with any other type stops
            // the test here.
            ASSERT_EQ(unit->DailyRewardType(), DailyRewardType::CarSkin);
            EXPECT_FALSE(MergeInfoMgr::Instance().GetCarIdByLv(unit->CarSkin_Lv, 4).empty());
        }
    }
}

}  // namespace
