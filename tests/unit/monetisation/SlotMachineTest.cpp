// The star slot machine on the main scene: what each reel draw pays, the first roll's car, the
// forced car after three rolls without one, the coins when no car is left, the stars and video
// chances spent, and the 36,000 s refill counted from its stamp.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monetisation/UIRandomRoll.h"
#include "park/CarsDisplayMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/NewCarUnlock.h"
#include "park/SavedStamp.h"
#include "platform/RemoteConfigService.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

using Prize = UIRandomRoll::RollPrize;

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

// Each test starts on the main screen, gives itself a star balance through Open(), starts a roll
// by button, video or direct call, and lets Spin() run frames until the machine has settled.
// Prizes, counters and stamps are then read from the saved values and from the panels shown. The
// saved first-roll flag and the count of rolls without a car steer the result, so tests set them
// before rolling.
class SlotMachine : public ::testing::Test {
protected:
    void SetUp() override {
        remote = std::make_shared<FakeRemoteConfigService>();
        // The remote values and the saved guide and privacy entries are put in place before
        // Launch, so the game finds them as it starts.
        RemoteConfigService::Install(remote);
        // Parked cars earn nothing here, so every coin counted is one the machine paid.
        remote->SetActiveValue("cfg_coins_perCar_init", "0");
        eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
        eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
        host.Launch();
        // Waits up to 840 frames for the main screen. A failed assertion in SetUp keeps the test
        // body from running on a half-started game.
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
        host.RunFrames(2);
    }
    UIRandomRoll* Open(int stars) {
        // The balance is the total earned less the stars used, so the total is set to used plus
        // the wanted number. With 3 already used, Open(7) writes 10 and the machine shows 7.
        Prefs().SetPlayerGetedTotalStars(Prefs().PlayerUsedStarsForRoll() + stars);
        UIManager::ShowUI("UIRandomRoll");
        host.RunFrames(40);
        return UIManager::Get<UIRandomRoll>("UIRandomRoll");
    }
    bool Shown(const std::string& name) const { return host.IsShown("UIRandomRoll/Root/" + name); }
    // Runs until every reel has stopped and the roll is settled.
    void Spin(UIRandomRoll* machine) {
        // A roll must already be under way. A failure here leaves only this helper, not the
        // calling test, so the checks after a Spin() still run.
        ASSERT_TRUE(machine->InRolling);
        ASSERT_TRUE(host.RunUntil([machine] { return !machine->InRolling; }, 70 * 10));
    }
    static void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) MergeInfoMgr::Instance().AddMergedOutCar(id, 1);
    }
    // Calls the reward delegate directly, so no ad is loaded or shown and the button's click path
    // is not taken. The panel named by the tag must already exist, because its lookup is used at
    // once.
    static void WatchVideo(const std::string& tag, const std::string& button) {
        auto* ad = UIManager::GetUI(tag)->Child(button)->GetComponent<RewardBase>();
        ASSERT_TRUE(ad && ad->RewardDelegate);
        ad->RewardDelegate();
    }
    static int FirstRoll() { return UIRandomRoll::IsPlayerFirstRoll(); }
    static int RollsWithoutCar() { return UIRandomRoll::PlayerUnGetedCarRollTimes(); }

    std::shared_ptr<FakeRemoteConfigService> remote;
    GameHost host;
};

TEST_F(SlotMachine, ThreeReelsPayByTheirSymbolsCarsAndCoinsAlternatingOnTheStrip) {
    struct Case {
        std::vector<int> reels;
        Prize prize;
    };
    const Case cases[] = {
        {{0, 0, 0}, Prize::Car},     {{1, 1, 1}, Prize::Coins},   {{2, 2, 2}, Prize::Car},
        {{0, 2, 0}, Prize::Car},     // cell 2 shows a car as cell 0 does
        {{0, 0, 1}, Prize::Nothing}, {{1, 1, 0}, Prize::Nothing},  // two reels alike pay nothing
        {{1, 0, 1}, Prize::Nothing}, {{0, 1, 2}, Prize::Nothing}, {{2, 2, 1}, Prize::Nothing},
    };
    UIRandomRoll* machine = Open(0);
    // With the first-roll flag cleared and the count below three, neither special rule applies and
    // the cells alone decide the prize.
    UIRandomRoll::SetIsPlayerFirstRoll(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.reels));
        // The prize rule is first checked on its own, then again through the machine, which also
        // has to pay, count and switch panels.
        EXPECT_EQ(UIRandomRoll::PrizeOf(c.reels), c.prize);
        // The machine settles a roll that stopped on these cells.
        UIManager::ShowUI("UIRandomRoll");
        host.RunFrames(1);
        // Starting from 2 makes both outcomes visible: a car resets the count to 0, while anything
        // else, coins included, raises it to 3.
        UIRandomRoll::SetPlayerUnGetedCarRollTimes(2);
        const int coins = Prefs().PlayerCoin();
        // No real roll has picked a car in this case, so one is supplied for the settling step to
        // hand out.
        machine->CarId = "Morva_Ruby";
        machine->CarLv = 1;
        machine->RollResult = c.reels;
        // The state of a finished spin is built by hand: result set, reels completed, mask
        // requested and InRolling true. No frame runs until all of it is in place, so the next
        // frame settles this roll and no half-built one.
        for (const auto& reel : machine->RollItems) reel->Completed = true;
        // A real roll holds one mask request while it spins and settling releases it. Requesting
        // one here keeps the two in balance, which is why the count is expected to be 0
        // afterwards.
        UIMaskManager::RequestMask();
        machine->InRolling = true;
        host.RunFrames(1);
        EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
        EXPECT_EQ(Prefs().PlayerCoin(), coins + (c.prize == Prize::Coins ? 2000 : 0));
        EXPECT_EQ(RollsWithoutCar(), c.prize == Prize::Car ? 0 : 3);
        EXPECT_EQ(UIManager::IsUIActiveByTag("UIRolledCar"), c.prize == Prize::Car);
        EXPECT_EQ(UIManager::IsUIActiveByTag("UIRolledCoin"), c.prize == Prize::Coins);
        EXPECT_EQ(UIManager::IsUIActiveByTag("UIRandomRoll"), c.prize == Prize::Nothing) << "a miss keeps it open";
        // The prize panels are hidden so that the next case cannot pass or fail on one left open
        // by this case.
        UIManager::HideUI("UIRolledCar");
        UIManager::HideUI("UIRolledCoin");
    }
}

TEST_F(SlotMachine, TheFirstRollByStarsWinsTheLowestMissingColourAndSpendsThreeStars) {
    // Four stars are one more than a roll costs, so the balance after the tap is 4 - 3 = 1. That
    // shows the price was taken and not the whole balance.
    UIRandomRoll* machine = Open(4);
    EXPECT_FALSE(Shown("RollByVideo")) << "the first roll of a save is by stars";
    EXPECT_TRUE(Shown("FreeRollHandTip"));
    ASSERT_TRUE(host.Tap("UIRandomRoll/Root/RollByStarBtn"));
    EXPECT_EQ(Prefs().PlayerUsedStarsForRoll(), 3);
    EXPECT_EQ(UIRandomRoll::StarCount(), 1);
    EXPECT_EQ(UIRandomRoll::FirstRollGuide(), 1);
    // One star is too few for another roll, so the row changes from the button to the star
    // information as soon as the price is paid.
    EXPECT_TRUE(Shown("StarInfo"));
    EXPECT_FALSE(Shown("RollByStarBtn"));
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 1) << "nothing can be tapped while the reels spin";
    EXPECT_TRUE(NewCarUnlock::Instance().MustShowRate);
    Spin(machine);
    EXPECT_EQ(machine->RollResult, (std::vector<int>{0, 0, 0}));
    for (const auto& reel : machine->RollItems) EXPECT_EQ(reel->CurrentIndex, 0);
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
    // The car is owned and on display as soon as the roll settles. The claim button tapped later
    // only closes the prize panel and leads on to the unlock panel.
    EXPECT_TRUE(MergeInfoMgr::Instance().IsCarMergedOut("Morva_Ruby"));
    EXPECT_TRUE(CarsDisplayMgr::Instance().CarDisplay("Morva_Ruby"));
    EXPECT_EQ(FirstRoll(), 0);
    EXPECT_EQ(RollsWithoutCar(), 0);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRandomRoll"));
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIRolledCar"));
    EXPECT_EQ(UIManager::Get<UIRolledCar>("UIRolledCar")->CarId, "Morva_Ruby");

    host.RunFrames(40);
    ASSERT_TRUE(host.Tap("UIRolledCar/Root/ClaimBtn"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRolledCar"));
    EXPECT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UINewCarUnlock"); }, 30));
}

TEST_F(SlotMachine, AfterThreeRollsWithoutACarTheNextLandsOnCarsWhileOneIsLeft) {
    // The first-roll rule would also give a car, so it is switched off to leave the count of three
    // as the only reason for this win.
    UIRandomRoll::SetIsPlayerFirstRoll(0);
    UIRandomRoll::SetPlayerUnGetedCarRollTimes(3);
    UIRandomRoll* machine = Open(3);
    ASSERT_TRUE(host.Tap("UIRandomRoll/Root/RollByStarBtn"));
    Spin(machine);
    EXPECT_EQ(machine->RollResult, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(MergeInfoMgr::Instance().IsCarMergedOut("Morva_Ruby"));
    EXPECT_EQ(RollsWithoutCar(), 0);
}

TEST_F(SlotMachine, WithNoCarLeftTheFirstRollAndTheForcedRollPayCoinsAndNoEmptyCarIsOwned) {
    // These two ids leave the machine no car to give. The saved list is copied right after, so
    // that any later addition, even an empty id, would show as a difference.
    Own({"Morva_Ruby", "Morva_Teal"});
    const std::string owned = eng::PlayerPrefs::GetString("MergedOutCarIds", "");
    // The first-roll flag is still set as well, so both rules that force a car apply to the same
    // roll and both must give way to coins.
    UIRandomRoll::SetPlayerUnGetedCarRollTimes(3);
    UIRandomRoll* machine = Open(6);
    const int coins = Prefs().PlayerCoin();
    ASSERT_TRUE(host.Tap("UIRandomRoll/Root/RollByStarBtn"));
    Spin(machine);
    EXPECT_EQ(machine->RollResult, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Prefs().PlayerCoin(), coins + 2000);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRolledCoin"));
    EXPECT_EQ(FirstRoll(), 1) << "no car was given";
    // Coins do not count as a car, so the count goes on from 3 to 4 and is not reset by the forced
    // roll.
    EXPECT_EQ(RollsWithoutCar(), 4);
    EXPECT_FALSE(MergeInfoMgr::Instance().IsCarMergedOut(""));
    EXPECT_EQ(eng::PlayerPrefs::GetString("MergedOutCarIds", ""), owned);

    // Past the first roll, a draw of three cars still turns into coins.
    UIRandomRoll::SetIsPlayerFirstRoll(0);
    // Searches for the first seed whose first three draws are all 0, which is three cars. Each try
    // seeds again, so draws from a rejected seed have no effect on the next one.
    uint32_t seed = 1;
    for (;; ++seed) {
        eng::Random::InitState(seed);
        if (UIRandomRoll::GetRandomValue(0, 2) == 0 && UIRandomRoll::GetRandomValue(0, 2) == 0 &&
            UIRandomRoll::GetRandomValue(0, 2) == 0)
            break;
    }
    UIManager::HideUI("UIRolledCoin");
    UIManager::ShowUI("UIRandomRoll");
    // This frame runs before the generator is seeded, so nothing it draws can use up the three
    // values found above.
    host.RunFrames(1);
    Prefs().SetPlayerGetedTotalStars(Prefs().PlayerUsedStarsForRoll() + 3);
    eng::Random::InitState(seed);
    // The roll is called directly, straight after seeding, so that its draws are the first from
    // the seed. A tap could let other code draw in between.
    machine->RollByStar();
    Spin(machine);
    // The seed draws 0, 0, 0, yet the reels must show 1, 1, 1. The result itself is changed to
    // coins, so what the player sees matches what is paid.
    EXPECT_EQ(machine->RollResult, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRolledCoin"));
    EXPECT_EQ(eng::PlayerPrefs::GetString("MergedOutCarIds", ""), owned);
}

TEST_F(SlotMachine, TheStarRowShowsTheBalanceAndTheButtonNeedsThreeStars) {
    struct Case {
        int stars;
        bool info, button;
        int lit;
    };
    // The cases sit on both sides of the price: 2 stars light two places and offer no button,
    // while 3 offer it. With 7 the lit places stay at three, as there are no more to light.
    for (const Case& c : {Case{0, true, false, 0}, Case{2, true, false, 2}, Case{3, false, true, 3},
                          Case{7, false, true, 3}}) {
        SCOPED_TRACE(c.stars);
        Open(c.stars);
        EXPECT_EQ(Shown("StarInfo"), c.info);
        EXPECT_EQ(Shown("RollByStarBtn"), c.button);
        EXPECT_EQ(Shown("FreeRollHandTip"), c.button);
        int lit = 0, grey = 0;
        for (int i = 0; i < 3; ++i) {
            // Shown() adds 1 or 0, so the loop counts the visible stars. Checking lit and grey
            // together catches a place that shows both pictures or neither.
            lit += Shown("Stars/StarOn/Star_" + std::to_string(i));
            grey += Shown("Stars/StarOff/Star_" + std::to_string(i));
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(grey, 3 - c.lit);
        UIManager::HideUI("UIRandomRoll");
    }
}

TEST_F(SlotMachine, VideoChancesRunFromFiveAndAllFiveComeBack36000SecondsAfterTheStamp) {
    UIRandomRoll::SetIsPlayerFirstRoll(0);
    UIRandomRoll* machine = Open(0);
    EXPECT_TRUE(Shown("RollByVideo"));
    EXPECT_EQ(host.TextOf("UIRandomRoll/Root/RollByVideo/VideoChance"), "5/5");
    // With all chances present nothing is being waited for, so the stamp is empty. The first video
    // used writes it.
    EXPECT_EQ(UIRandomRoll::VideoChanceUseTime(), "");

    WatchVideo("UIRandomRoll", "RollByVideo");
    EXPECT_EQ(Prefs().RollByVideoChance(), 4);
    EXPECT_EQ(UIRandomRoll::VideoChanceUseTime(), SavedStamp::Now().GetGameTimeFull());
    Spin(machine);
    // The video roll is random and may have opened a prize panel, so everything is closed,
    // whatever it paid.
    UIManager::HideAll();
    // Reopened with four left, the wait starts again from now.
    host.AdvanceClock(100);
    UIManager::ShowUI("UIRandomRoll");
    host.RunFrames(1);
    EXPECT_EQ(UIRandomRoll::VideoChanceUseTime(), SavedStamp::Now().GetGameTimeFull());
    EXPECT_EQ(host.TextOf("UIRandomRoll/Root/RollByVideo/VideoChance"), "4/5");

    // Out of chances: the button hides and the countdown runs to the refill.
    UIManager::HideUI("UIRandomRoll");
    Prefs().SetRollByVideoChance(0);
    // The stamp is set 35,990 seconds back, which leaves 36,000 - 35,990 = 10 seconds on the
    // countdown. Nine more seconds give 35,999 and 00:01, and the tenth brings the refill.
    UIRandomRoll::SetVideoChanceUseTime(SavedStamp::Now().AddSecond(-35990).GetGameTimeFull());
    UIManager::ShowUI("UIRandomRoll");
    host.RunFrames(1);
    EXPECT_FALSE(Shown("RollByVideo"));
    EXPECT_TRUE(Shown("RollTimeTip"));
    EXPECT_EQ(host.TextOf("UIRandomRoll/Root/RollTimeTip/TimeText"), "00:10");
    host.AdvanceClock(9);
    host.RunFrames(1);
    EXPECT_EQ(Prefs().RollByVideoChance(), 0) << "35,999 s is not yet the refill";
    EXPECT_EQ(host.TextOf("UIRandomRoll/Root/RollTimeTip/TimeText"), "00:01");
    host.AdvanceClock(1);
    host.RunFrames(1);
    EXPECT_EQ(Prefs().RollByVideoChance(), 5) << "a full refill, not one chance";
    // The refill also clears the stamp, so the machine is back in the state of a full save and no
    // old wait can run on.
    EXPECT_EQ(UIRandomRoll::VideoChanceUseTime(), "");
    EXPECT_TRUE(Shown("RollByVideo"));
    EXPECT_FALSE(Shown("RollTimeTip"));
}

TEST_F(SlotMachine, AStampThatNamesNoMomentStartsTheWaitFromNow) {
    UIRandomRoll::SetIsPlayerFirstRoll(0);
    Prefs().SetRollByVideoChance(0);
    // Month 13 and day 45 do not exist and the last part is no number, so no moment can be read
    // from this text.
    UIRandomRoll::SetVideoChanceUseTime("2026_13_45_x");
    // The capture has to exist before the machine opens, because opening is what reads the stamp.
    // Exactly one warning is expected, although forty frames run meanwhile.
    LogCapture log;
    Open(0);
    EXPECT_EQ(UIRandomRoll::VideoChanceUseTime(), SavedStamp::Now().GetGameTimeFull());
    // The whole wait of 36,000 seconds is ten hours. A wait of an hour or more shows hours too,
    // unlike the 00:10 form used near the end.
    EXPECT_EQ(host.TextOf("UIRandomRoll/Root/RollTimeTip/TimeText"), "10:00:00");
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    host.AdvanceClock(36000);
    host.RunFrames(1);
    EXPECT_EQ(Prefs().RollByVideoChance(), 5);
}

TEST_F(SlotMachine, TheCoinPrizeFliesTwoThousandOrSixThousandWithTheVideo) {
    std::vector<int> flown;
    // The listener keeps only CoinCount messages that carry an int, so other traffic on FlyCoin
    // does not disturb the list.
    MessageMgr::AddMsgListener("FlyCoin", [&](const MessageKeyValue& kv) {
        if (const int* n = kv.Get<int>(); n && kv.key == "CoinCount") flown.push_back(*n);
    });
    const int coins = Prefs().PlayerCoin();
    UIManager::ShowUI("UIRolledCoin");
    host.RunFrames(40);
    ASSERT_TRUE(host.Tap("UIRolledCoin/Root/ClaimBtn"));
    UIManager::ShowUI("UIRolledCoin");
    host.RunFrames(40);
    WatchVideo("UIRolledCoin", "ClaimByVideo");
    WatchVideo("UIRolledCoin", "ClaimByVideo");  // a second report of the same ad pays nothing
    EXPECT_EQ(flown, (std::vector<int>{2000, 6000}));
    // The machine pays its 2,000 coins when a roll settles, so the plain claim only lets them fly
    // and adds nothing. The video adds 4,000 more, and 2,000 + 4,000 gives the 6,000 that fly.
    EXPECT_EQ(Prefs().PlayerCoin(), coins + 4000);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRolledCoin"));
}

TEST_F(SlotMachine, TheBackKeyClosesTheMachineButWaitsForASpinToSettle) {
    UIRandomRoll* machine = Open(3);
    UIRandomRoll::SetIsPlayerFirstRoll(0);
    // No frame runs between the start of the roll and the back key, so the key is certain to
    // arrive during the spin.
    machine->RollByStar();
    host.Back();
    host.RunFrames(1);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRandomRoll"));
    Spin(machine);
    // This roll is random. A prize has already closed the machine, and only a miss leaves it open
    // for the back key to close.
    if (UIManager::IsUIActiveByTag("UIRandomRoll")) {
        host.Back();
        host.RunFrames(1);
        EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRandomRoll"));
    }
    // Whichever way the roll went, the main screen must remain, so the back key closed the machine
    // and nothing beneath it.
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

}  // namespace
