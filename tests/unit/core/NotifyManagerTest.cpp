/*
 * Fixes the clock and the remote config, then checks the creation time NotifyManager keeps, the
 * delays it computes and the texts it builds. Expected texts come from the loaded language table
 * by row number, so the tests name rows and not wording. BuiltTexts is read after a build call and
 * shows what that call left, which lets one test make several calls in a row.
 */
#include "core/NotifyManager.h"

#include <string>
#include <vector>

#include "core/LanguageMgr.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/unit/core/CoreTestWorld.h"

namespace {

class NotifyManagerTest : public CoreTestWorld {
protected:
    void SetUp() override {
        CoreTestWorld::SetUp();
        // Must run before a test first calls Mgr(), because the manager keeps the hour and day of
        // its creation.
        eng::Clock::SetFake({2026, 3, 17, 9, 45, 0});
        RemoteConfigService::Install(remote_);
        LanguageMgr::Instance().LoadLanguage();
    }
    std::shared_ptr<FakeRemoteConfigService> remote_ = std::make_shared<FakeRemoteConfigService>();
    static std::string Row(int id) { return LanguageMgr::Instance().GetLanguageStrById(id); }
    static NotifyManager& Mgr() { return NotifyManager::Instance(); }
};

TEST_F(NotifyManagerTest, RemembersTheHourAndDayOfItsCreation) {
    EXPECT_EQ(Mgr().CurTimeHour, 9);
    EXPECT_EQ(Mgr().CurTimeDay, 17);
    eng::Clock::Advance(3 * 3600);
    EXPECT_EQ(Mgr().CurTimeHour, 9);
    EXPECT_EQ(Mgr().Title, "Vorlent Plimsy");
    EXPECT_EQ(Mgr().Ticker, "Vorlent Plimsy");
}

TEST_F(NotifyManagerTest, DailyTextsRotateThroughThreeRows) {
    // The row is 133 plus (day - 1) modulo 3: day 30 gives 29 mod 3 = 2, so 135. The remainder
    // must not go negative: day 0 counts as 2 and gives 135, day -1 as 1 and gives 134.
    const std::vector<std::pair<int, int>> dayToRow = {{1, 133},  {2, 134},  {3, 135}, {4, 133},
                                                       {30, 135}, {31, 133}, {0, 135}, {-1, 134}};
    for (const auto& [day, row] : dayToRow)
        EXPECT_EQ(Mgr().GetNormalNotificationText(day), Row(row)) << day;
    EXPECT_NE(Row(133), Row(134));
}

TEST_F(NotifyManagerTest, DelayHoursCountFromTheCreationHour) {
    EXPECT_EQ(Mgr().GetDelayHoursByDay(1), 24 + 20 - 9);  // no remote hour: 20
    // With two arguments the first is the hour and the second the day count: 8 + 2 * 24 - 9 = 47.
    EXPECT_EQ(Mgr().GetDelayHoursByDay(8, 2), 8 + 48 - 9);
    remote_->SetActiveValue("cfg_noti_time", "18");
    EXPECT_EQ(Mgr().GetDelayHoursByDay(3), 72 + 18 - 9);
    // A fraction is not read as an hour, so the delay falls back to 20.
    remote_->SetActiveValue("cfg_noti_time", "18.5");
    EXPECT_EQ(Mgr().GetDelayHoursByDay(3), 72 + 20 - 9);
}

TEST_F(NotifyManagerTest, SetNotifyBuildsThirtyDaysUnlessThePlayerTurnedNotificationsOff) {
    Mgr().SetNotify();
    ASSERT_EQ(Mgr().BuiltTexts().size(), 30u);
    EXPECT_EQ(Mgr().BuiltTexts()[0], Row(133));
    EXPECT_EQ(Mgr().BuiltTexts()[29], Row(135));

    eng::PlayerPrefs::SetInt("NotifySet", 0);
    Mgr().SetNotify();
    EXPECT_TRUE(Mgr().BuiltTexts().empty());
    // SetNormalNotify does not look at the player's setting, which is still 0 here.
    Mgr().SetNormalNotify();
    EXPECT_EQ(Mgr().BuiltTexts().size(), 30u);
}

TEST_F(NotifyManagerTest, SetNotifyBuildsNothingUnlessTheRemoteSwitchIsExactlyOne) {
    remote_->SetActiveValue("cfg_noti_enable", "2");
    Mgr().SetNotify();
    EXPECT_TRUE(Mgr().BuiltTexts().empty());
    remote_->SetActiveValue("cfg_noti_enable", "on");  // unreadable: the fallback 1
    Mgr().SetNotify();
    EXPECT_EQ(Mgr().BuiltTexts().size(), 30u);
}

TEST_F(NotifyManagerTest, RewardAndEnergyTextsFollowTheChosenLanguage) {
    eng::PlayerPrefs::SetInt("GameLanguage", 22);  // Japanese
    Mgr().SetDailyRewardNotify();
    EXPECT_EQ(Mgr().BuiltTexts(), std::vector<std::string>{Row(132)});
    Mgr().SetEnergyFullNotify(600);
    EXPECT_EQ(Mgr().BuiltTexts(), std::vector<std::string>{Row(131)});
    // Row() stands on both sides above, so this ties it to the Japanese column itself.
    for (const LanguageUnit& unit : LanguageMgr::Instance().LanguageConfig.Units) {
        if (unit.ID == 131) {
            EXPECT_EQ(Row(131), unit.Japanese);
        }
    }
}

}  // namespace
