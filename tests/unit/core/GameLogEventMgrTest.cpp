/*
 * Checks which analytics events each game action sends, to which service and in what order. A case
 * fills the saved counters, runs one action on the GameLogEventMgr singleton, saves PlayerPrefs
 * and compares the recorded calls line by line. The save is part of the path: events that report a
 * changed counter are held back until that counter is stored. In the expected lines A is the app
 * service, B the buffered one, C the social one and D the design one. Most of the rules under test
 * concern limits and milestones, which decide whether a numbered total goes to a service or is
 * left out.
 */
#include "core/GameLogEventMgr.h"

#include <climits>
#include <cstdlib>
#include <functional>

#include "core/GameTimeMgr.h"
#include "engine/core/Object.h"
#include "tests/unit/core/AnalyticsTestFixture.h"

namespace {

// Asks for the instance at each call, so no reference to it is held from one test to the next.
GameLogEventMgr& Mgr() {
    return GameLogEventMgr::Instance();
}

// One case: saved counters before, what the game does, the calls every service saw, in order.
struct Case {
    // Shown through SCOPED_TRACE, so a failure in a table names its case.
    const char* name;
    // Written after the store has been wiped: a key that is left out is absent, and an empty list
    // stands for a new install.
    SavedInts saved;
    std::function<void()> act;
    Lines expected;
};

class GameLogEventMgrTest : public AnalyticsTest {
protected:
    // The order matters: wipe the store, set the starting state, forget the calls recorded so far,
    // act, save, compare. Moving the clear behind the action would lose events sent at once, and
    // comparing before the save would miss the ones still held back.
    void Run(const Case& c) {
        SCOPED_TRACE(c.name);
        // Cases of a table share one store, so counters from the case before must go first.
        eng::PlayerPrefs::DeleteAll();
        // This is the value=725 in the design lines. It is set after the wipe so that the wipe
        // cannot take it away.
        PlayerPrefsManager::Instance().SetRecordedSeconds(725);
        // Kept in memory and not in the store, so the wipe does not reach it. -1 means that no
        // first start is remembered.
        Mgr().Lv_1st_Start = -1;
        Save(c.saved);
        // Whatever the set-up itself caused to be recorded is dropped, so the comparison sees the
        // action alone.
        analytics.Clear();
        c.act();
        eng::PlayerPrefs::Save();  // events go out once the counters they report are saved
        EXPECT_EQ(analytics.Lines(), c.expected);
    }
};

}  // namespace

// A game killed between counting a total and saving the count must not report it again at its next
// start: the events wait for the save, and the action that counted stays whole until then.
TEST_F(GameLogEventMgrTest, TotalsGoOutOnlyOnceTheirCounterIsSaved) {
    eng::PlayerPrefs::SetInt("FlurryEvent_StartedMaxLv", 2);
    // Stores the preset counter first, so the only thing waiting afterwards is what StartGame
    // changes.
    eng::PlayerPrefs::Save();
    analytics.Clear();
    Mgr().StartGame(3);
    EXPECT_TRUE(analytics.Lines().empty());
    // The counter can already be read as 3 while the event is still held, so the reading alone
    // does not tell that the save has happened.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FlurryEvent_StartedMaxLv"), 3);
    eng::PlayerPrefs::Save();
    ASSERT_FALSE(analytics.Lines().empty());
    EXPECT_EQ(analytics.Lines().front(), "B am_level_1stPlay_total default=003");
    // With nothing waiting to be saved an event goes out at once.
    analytics.Clear();
    Mgr().OnHandGuide(2);
    EXPECT_EQ(analytics.Lines().size(), 1u);
}

// The text is a prefix and not a fixed width: 9 gives 009, 10 gives 010, but 120 gives 0120.
// Negative numbers count as below ten and keep their sign after the zeros, so -3 gives 00-3.
// INT_MIN is in the table because code that negated it would overflow. The suite has its own name
// because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(GameLogEventMgrFormat, NumbersGetTwoZerosUpToNineAndOneFromTen) {
    const std::pair<int, const char*> cases[] = {
        {1, "001"},    {9, "009"}, {10, "010"},  {25, "025"},  {99, "099"},
        {120, "0120"}, {0, "000"}, {-3, "00-3"}, {-1, "00-1"}, {INT_MIN, "00-2147483648"},
    };
    for (const auto& [v, text] : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(GameLogEventMgr::IntToFormatString(v), text);
    }
}

// A start is a first start when the level is above the saved highest one. The buffered service
// gets the general total up to level 30, while a milestone such as 40 goes to it even beyond that.
// Level 31 is neither, which leaves the app total, the flush and the design event. A first start
// saved as 3 and started again at 3 sends nothing.
TEST_F(GameLogEventMgrTest, FirstStartsAndWinsOfALevel) {
    const Case cases[] = {
        {"first start of level 3",
         {{"FlurryEvent_StartedMaxLv", 2}},
         [] { Mgr().StartGame(3); },
         {"B am_level_1stPlay_total default=003", "A fir_level_1stPlay_total default=003",
          "B am_level_1stPlay_total_3", "A fir_level_1stPlay_total_3", "C fb_level_1stPlay_total_3",
          "B flush", "D ga_level:1stPlay_003 value=725"}},
        {"a level already started reports nothing",
         {{"FlurryEvent_StartedMaxLv", 3}},
         [] { Mgr().StartGame(3); },
         {}},
        {"level 30: the last with a buffered total, and a milestone",
         {{"FlurryEvent_StartedMaxLv", 29}},
         [] { Mgr().StartGame(30); },
         {"B am_level_1stPlay_total default=030", "A fir_level_1stPlay_total default=030",
          "B am_level_1stPlay_total_30", "A fir_level_1stPlay_total_30", "C fb_level_1stPlay_total_30",
          "B flush", "D ga_level:1stPlay_030 value=725"}},
        {"level 31: no buffered total, no milestone",
         {{"FlurryEvent_StartedMaxLv", 30}},
         [] { Mgr().StartGame(31); },
         {"A fir_level_1stPlay_total default=031", "B flush", "D ga_level:1stPlay_031 value=725"}},
        {"level 40: a milestone past 30 still reaches the buffered service",
         {{"FlurryEvent_StartedMaxLv", 39}},
         [] { Mgr().StartGame(40); },
         {"A fir_level_1stPlay_total default=040", "B am_level_1stPlay_total_40",
          "A fir_level_1stPlay_total_40", "C fb_level_1stPlay_total_40", "B flush",
          "D ga_level:1stPlay_040 value=725"}},
        {"winning a level on its first start",
         {{"FlurryEvent_StartedMaxLv", 2}, {"FlurryEvent_FinishedMaxLevel", 2}},
         [] {
             // The start remembers level 3 as a first start, and the win of that same level then
             // adds the 1stPlay&win events ahead of the plain win totals.
             Mgr().StartGame(3);
             Mgr().FinishGame(3, true);
         },
         {"B am_level_1stPlay_total default=003", "A fir_level_1stPlay_total default=003",
          "B am_level_1stPlay_total_3", "A fir_level_1stPlay_total_3", "C fb_level_1stPlay_total_3",
          "B flush", "D ga_level:1stPlay_003 value=725",
          // the finish
          "B am_finish", "C fb_finish", "A fir_finish", "B am_finish_total default=003",
          "A fir_finish_total default=003", "B am_finish_total_3", "A fir_finish_total_3",
          "C fb_finish_total_3",
          // the win of a first start
          "A fir_level_1stPlay&win default=003", "B am_level_1stPlay&win default=003",
          "D ga_level:1stPlay&win_003 value=725", "A fir_level_win_total default=003",
          "B am_level_win_total default=003", "D ga_level:win_003 value=725",
          "D ga_finish:winOrFail_003 value=725", "B flush"}},
        {"a second start forgets the first, so its win is a plain win",
         {{"FlurryEvent_StartedMaxLv", 2}, {"FlurryEvent_FinishedMaxLevel", 3}},
         [] {
             Mgr().StartGame(3);
             // The highest started level is already 3, so this start sends nothing and sets the
             // remembered level back to -1. That is why the expected lines hold one group of
             // first-play events and no 1stPlay&win.
             Mgr().StartGame(3);
             EXPECT_EQ(Mgr().Lv_1st_Start, -1);
             Mgr().FinishGame(3, true);
         },
         {"B am_level_1stPlay_total default=003",
          "A fir_level_1stPlay_total default=003",
          "B am_level_1stPlay_total_3",
          "A fir_level_1stPlay_total_3",
          "C fb_level_1stPlay_total_3",
          "B flush",
          "D ga_level:1stPlay_003 value=725",
          "B am_finish",
          "C fb_finish",
          "A fir_finish",
          "B am_finish_total default=003",
          "A fir_finish_total default=003",
          "B am_finish_total_3",
          "A fir_finish_total_3",
          "C fb_finish_total_3",
          "A fir_level_win_total default=003",
          "B am_level_win_total default=003",
          "D ga_level:win_003 value=725",
          "D ga_finish:winOrFail_003 value=725",
          "B flush"}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(GameLogEventMgrTest, FirstStartIsSavedButItsLevelIsNot) {
    // Nothing has been started in this test yet, so level 5 is above the saved highest and counts
    // as a first start.
    Mgr().StartGame(5);
    EXPECT_EQ(Mgr().StartedMaxLv(), 5);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FlurryEvent_StartedMaxLv"), 5);
    EXPECT_EQ(Mgr().Lv_1st_Start, 5);
    // Only the remembered level changes here; the highest started level must not drop from 5 to 4.
    Mgr().StartGame(4);  // a lower level is no first start either
    EXPECT_EQ(Mgr().Lv_1st_Start, -1);
    EXPECT_EQ(Mgr().StartedMaxLv(), 5);
}

// Two numbers are at work in a finish. The finish totals and their milestones carry the highest
// finished level, while the win, fail and design events carry the level just played. With 20
// saved, winning level 12 therefore sends am_finish_total default=020 and the milestone 20 again,
// but am_level_win_total default=012. A failed run raises the highest level too: 30 saved and
// level 31 failed gives fir_finish_total default=031, and the buffered service gets no numbered
// total.
TEST_F(GameLogEventMgrTest, FinishMilestonesFollowTheHighestFinishedLevel) {
    const Case cases[] = {
        {"level 12 after level 20 reports the 20 again, and the level itself to design",
         {{"FlurryEvent_FinishedMaxLevel", 20}},
         [] { Mgr().FinishGame(12, true); },
         {"B am_finish", "C fb_finish", "A fir_finish", "B am_finish_total default=020",
          "A fir_finish_total default=020", "B am_finish_total_20", "A fir_finish_total_20",
          "C fb_finish_total_20", "A fir_level_win_total default=012", "B am_level_win_total default=012",
          "D ga_level:win_012 value=725", "D ga_finish:winOrFail_012 value=725", "B flush"}},
        {"a failed level 31: past 30 and no milestone",
         {{"FlurryEvent_FinishedMaxLevel", 30}},
         [] { Mgr().FinishGame(31, false); },
         {"B am_finish", "C fb_finish", "A fir_finish", "A fir_finish_total default=031",
          "A fir_level_fail_total default=031", "D ga_level:fail_031 value=725",
          "D ga_finish:winOrFail_031 value=725", "B flush"}},
        {"level 11 is no milestone, 10 is",
         {{"FlurryEvent_FinishedMaxLevel", 9}},
         [] {
             // Both runs are lost and still raise the highest level from 9 to 10 and then to 11.
             // The milestone lines appear for 10 only, and each finish closes with its own flush.
             Mgr().FinishGame(10, false);
             Mgr().FinishGame(11, false);
         },
         {"B am_finish",
          "C fb_finish",
          "A fir_finish",
          "B am_finish_total default=010",
          "A fir_finish_total default=010",
          "B am_finish_total_10",
          "A fir_finish_total_10",
          "C fb_finish_total_10",
          "A fir_level_fail_total default=010",
          "B am_level_fail_total default=010",
          "D ga_level:fail_010 value=725",
          "D ga_finish:winOrFail_010 value=725",
          "B flush",
          "B am_finish",
          "C fb_finish",
          "A fir_finish",
          "B am_finish_total default=011",
          "A fir_finish_total default=011",
          "A fir_level_fail_total default=011",
          "B am_level_fail_total default=011",
          "D ga_level:fail_011 value=725",
          "D ga_finish:winOrFail_011 value=725",
          "B flush"}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(GameLogEventMgrTest, FinishCountsEveryRunAndKeepsTheHighestLevel) {
    // The order is chosen so that the lower level comes last: the run count goes to 2 while the
    // highest level has to stay at 4, in the getters as well as in the store.
    Mgr().FinishGame(4, true);
    Mgr().FinishGame(2, false);
    EXPECT_EQ(Mgr().FinishTotal(), 2);
    EXPECT_EQ(Mgr().FinishedMaxLevel(), 4);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FlurryEvent_FinishTotal"), 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FlurryEvent_FinishedMaxLevel"), 4);
}

// LoginDays24Hours picks the window: 0 or no saved value adds the first 24-hour events, 1 adds the
// second, and 2 adds neither. Minute 10 is a milestone for the buffered and the app service but
// not for the social one; minute 7 is none. At minute 31 the buffered service loses both numbered
// totals and keeps the plain am_playTime_mn.
TEST_F(GameLogEventMgrTest, PlayTimeMinutesAndSixSecondSteps) {
    const Case cases[] = {
        {"minute 10 in the first 24 hours",
         {{"LoginDays24Hours", 0}},
         [] { Mgr().PlayerPlayedTime(10); },
         {"B am_playTime_mn_total default=010", "A fir_playTime_mn_total default=010",
          "B am_playTime_mn_1st_24h_total default=010", "A fir_playTime_mn_1st_24h_total default=010",
          "D ga_playTime:mn_1st24h_010 value=725", "B am_playTime_mn_total_10", "A fir_playTime_mn_total_10",
          "B am_playTime_mn", "C fb_playTime_mn", "A fir_playTime_mn", "D ga_playTime:mn_010 value=725",
          "B flush"}},
        {"minute 7 in the second 24 hours (the design name is spelled mn_2st24h_)",
         {{"LoginDays24Hours", 1}},
         [] { Mgr().PlayerPlayedTime(7); },
         {"B am_playTime_mn_total default=007", "A fir_playTime_mn_total default=007",
          "B am_playTime_mn_2nd_24h_total default=007", "A fir_playTime_mn_2nd_24h_total default=007",
          "D ga_playTime:mn_2st24h_007 value=725", "B am_playTime_mn", "C fb_playTime_mn",
          "A fir_playTime_mn", "D ga_playTime:mn_007 value=725", "B flush"}},
        {"minute 10 after two 24-hour returns: no 24-hour events",
         {{"LoginDays24Hours", 2}},
         [] { Mgr().PlayerPlayedTime(10); },
         {"B am_playTime_mn_total default=010", "A fir_playTime_mn_total default=010",
          "B am_playTime_mn_total_10", "A fir_playTime_mn_total_10", "B am_playTime_mn", "C fb_playTime_mn",
          "A fir_playTime_mn", "D ga_playTime:mn_010 value=725", "B flush"}},
        {"minute 31 on the first day: nothing counted to the buffered service",
         {},
         [] { Mgr().PlayerPlayedTime(31); },
         {"A fir_playTime_mn_total default=031", "A fir_playTime_mn_1st_24h_total default=031",
          "D ga_playTime:mn_1st24h_031 value=725", "B am_playTime_mn", "C fb_playTime_mn",
          "A fir_playTime_mn", "D ga_playTime:mn_031 value=725", "B flush"}},
        {"six-second steps go to design only",
         {},
         [] {
             // The argument counts steps and not seconds: 120 steps of six seconds stand for 720 s
             // and are written as s_0120x6s. No flush follows these events.
             Mgr().PlayTimeBaseSixSecond(1);
             Mgr().PlayTimeBaseSixSecond(120);
         },
         {"D ga_playTime:s_001x6s value=725", "D ga_playTime:s_0120x6s value=725"}},
    };
    for (const auto& c : cases)
        Run(c);
}

// Calendar days and 24-hour returns follow different rules. Day 0 sends the plain events without a
// total, day 1 is a milestone, and day 31 drops the buffered total. The 24-hour return sends its
// milestone before the total instead of after it, and at 40 the buffered total still goes out. The
// login case gives the numbered total to the app service alone; the buffered and the social
// service get the plain event.
TEST_F(GameLogEventMgrTest, RetentionDaysTwentyFourHourReturnsAndLogins) {
    const Case cases[] = {
        {"first login day", {}, [] { Mgr().RRDay(0); }, {"B am_rrDay", "A fir_rrDay", "B flush"}},
        {"day 1 is a milestone",
         {},
         [] { Mgr().RRDay(1); },
         {"B am_rrDay_total default=001", "A fir_rrDay_total default=001", "B am_rrDay_total_1",
          "C fb_rrDay_total_1", "A fir_rrDay_total_1", "B am_rrDay", "A fir_rrDay", "B flush"}},
        {"day 9 is none",
         {},
         [] { Mgr().RRDay(9); },
         {"B am_rrDay_total default=009", "A fir_rrDay_total default=009", "B am_rrDay", "A fir_rrDay",
          "B flush"}},
        {"day 31 is past the buffered limit",
         {},
         [] { Mgr().RRDay(31); },
         {"A fir_rrDay_total default=031", "B am_rrDay", "A fir_rrDay", "B flush"}},
        {"24-hour return 7: milestone; the app service gets the social names",
         {},
         [] { Mgr().RRDay_24h(7); },
         {"B am_rrDay_24h_total_7", "C fb_rrDay_24h_total_7", "A fir_rrDay_24h_total_7",
          "B am_rrDay_24h_total default=007", "A fb_rrDay_24h_total default=007", "B am_rrDay_24h",
          "A fb_rrDay_24h", "B flush"}},
        {"24-hour return 40: no milestone, no limit of 30",
         {},
         [] { Mgr().RRDay_24h(40); },
         {"B am_rrDay_24h_total default=040", "A fb_rrDay_24h_total default=040", "B am_rrDay_24h",
          "A fb_rrDay_24h", "B flush"}},
        {"a login reports the saved login count",
         {{"LoginTimes", 5}},
         [] { Mgr().OnLogin(5); },
         {"B am_login", "C fb_login", "A fir_login_total default=005", "A fir_login", "B flush"}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(GameLogEventMgrTest, ReturnsWithoutTheBufferedComponentSkipItsDirectSendsAndGoOn) {
    // Removed immediately and not at the end of a frame, since the next line already relies on
    // Instance being null.
    eng::DestroyImmediate(buffered->gameObject());
    ASSERT_EQ(AppMetricaEventMgr::Instance(), nullptr);
    Mgr().RRDay(1);
    Mgr().RRDay_24h(7);
    // One save releases the events of both returns, in the order in which the actions ran. The
    // buffered events are missing from the list, yet each group still ends with its flush, and the
    // sends to the other services are complete.
    eng::PlayerPrefs::Save();
    EXPECT_EQ(analytics.Lines(),
              (Lines{"A fir_rrDay_total default=001", "C fb_rrDay_total_1", "A fir_rrDay_total_1",
                     "A fir_rrDay", "B flush", "C fb_rrDay_24h_total_7", "A fir_rrDay_24h_total_7",
                     "A fb_rrDay_24h_total default=007", "A fb_rrDay_24h", "B flush"}));
    // Only the sends through the static wrappers say so: am_rrDay_total, am_rrDay, am_rrDay_24h.
    EXPECT_EQ(LoggedErrors(), (Lines{"AppMetricaEventMgr not inited!", "AppMetricaEventMgr not inited!",
                                     "AppMetricaEventMgr not inited!"}));
}

TEST_F(GameLogEventMgrTest, FirstLaunchLoginCountingReportsDayZeroThenTheLogin) {
    std::vector<std::pair<float, std::function<void()>>> delayed;
    // Replaces the timer with a list, so the test can look at the delays and run the calls itself
    // without waiting. The hook refers to the local vector, so nothing may schedule through it
    // after this test has ended.
    GameTimeMgr::Instance().SetDelayedCall(
        [&](float seconds, std::function<void()> call) { delayed.emplace_back(seconds, std::move(call)); });
    GameTimeMgr::Instance().LoginGame();
    // Logging in only schedules the two reports; nothing is sent until the delayed calls run.
    EXPECT_TRUE(analytics.Lines().empty());
    ASSERT_EQ(delayed.size(), 2u);
    // Runs the calls in the order they were scheduled, day zero before the login. They must not
    // schedule further calls, because a growing vector would invalidate this loop.
    for (auto& [seconds, call] : delayed) {
        EXPECT_EQ(seconds, 3.0f);
        call();
    }
    // The calls report counters that have changed, so their events come out only with this save.
    // The first login shows up as fir_login_total default=001.
    eng::PlayerPrefs::Save();
    EXPECT_EQ(analytics.Lines(), (Lines{"B am_rrDay", "A fir_rrDay", "B flush", "B am_login", "C fb_login",
                                        "A fir_login_total default=001", "A fir_login", "B flush"}));
}

// Each action adds one to its saved counter and reports the new number, so 30 saved is sent as
// 031. The limit for the buffered total does not always look at that number: app-open requests and
// banner clicks are held against the count of app-opens shown. Request 31 with 3 shown therefore
// still sends the total, while request 1 with 31 shown does not. Interstitial opportunities use
// their own count, so the 31st loses it. Among these actions only the interstitial shown ends with
// a flush.
TEST_F(GameLogEventMgrTest, AdCountersAndTheirTotals) {
    const Case cases[] = {
        {"31st app-open request with 3 shown: the buffered total still goes",
         {{"FlurryEvent_OpenAdsRequestCount", 30}, {"FlurryEvent_OpenAdsRealShowCount", 3}},
         [] { Mgr().OpenAd_Request_Total(); },
         {"A fir_ads_open_total default=031", "B am_ads_open_total default=031", "A fir_ads_open",
          "B am_ads_open", "C fb_ads_open", "D ga_ads_open:total_031 value=725"}},
        {"app-open request with exactly 30 shown: still sent",
         {{"FlurryEvent_OpenAdsRealShowCount", 30}},
         [] { Mgr().OpenAd_Request_Total(); },
         {"A fir_ads_open_total default=001", "B am_ads_open_total default=001", "A fir_ads_open",
          "B am_ads_open", "C fb_ads_open", "D ga_ads_open:total_001 value=725"}},
        {"app-open request with 31 shown: no buffered total, whatever the request count",
         {{"FlurryEvent_OpenAdsRequestCount", 0}, {"FlurryEvent_OpenAdsRealShowCount", 31}},
         [] { Mgr().OpenAd_Request_Total(); },
         {"A fir_ads_open_total default=001", "A fir_ads_open", "B am_ads_open", "C fb_ads_open",
          "D ga_ads_open:total_001 value=725"}},
        {"first app-open shown",
         {},
         [] { Mgr().OpenAd_Show_Total(); },
         {"A fir_ads_openR_total default=001", "B am_ads_openR_total default=001", "B am_ads_openR",
          "C fb_ads_openR", "A fir_ads_openR", "D ga_ads_openR:total_001 value=725"}},
        {"31st interstitial opportunity",
         {{"FlurryEvent_PopAdsRequestCount", 30}},
         [] { Mgr().Ads_Pop_Total(); },
         {"A fir_ads_pop_total default=031", "B am_ads_pop", "C fb_ads_pop", "A fir_ads_pop",
          "D ga_ads_pop:total_031 value=725"}},
        {"second interstitial shown is a milestone",
         {{"FlurryEvent_PopAdsRealShowCount", 1}},
         [] { Mgr().Ads_Pop_Total_Real(); },
         {"A fir_ads_popR_total default=002", "B am_ads_popR_total default=002", "B am_ads_popR",
          "C fb_ads_popR", "A fir_ads_popR", "B am_ads_popR_total_2", "C fb_ads_popR_total_2",
          "A fir_ads_popR_total_2", "D ga_ads_popR:total_002 value=725", "B flush"}},
        {"third interstitial shown is none",
         {{"FlurryEvent_PopAdsRealShowCount", 2}},
         [] { Mgr().Ads_Pop_Total_Real(); },
         {"A fir_ads_popR_total default=003", "B am_ads_popR_total default=003", "B am_ads_popR",
          "C fb_ads_popR", "A fir_ads_popR", "D ga_ads_popR:total_003 value=725", "B flush"}},
        {"rewarded ad shown",
         {{"FlurryEvent_RewAdsShowCount", 4}},
         [] { Mgr().Ads_Rew_Total_Show(); },
         {"A fir_ads_rewS_total default=005", "B am_ads_rewS_total default=005",
          "D ga_ads_rewS:total_005 value=725"}},
        {"tenth rewarded ad finished is a milestone",
         {{"FlurryEvent_RewAdsFinishCount", 9}},
         [] { Mgr().Ads_Rew_Total_Finish(); },
         {"A fir_ads_rewF_total default=010", "B am_ads_rewF_total default=010", "B am_ads_rewF",
          "C fb_ads_rewF", "A fir_ads_rewF", "B am_ads_rewF_total_10", "A fir_ads_rewF_total_10",
          "C fb_ads_rewF_total_10", "D ga_ads_rewF:total_010 value=725"}},
        {"41st banner click with no app-open shown: the buffered total goes",
         {{"FlurryEvent_BannerAdsClickCount", 40}},
         [] { Mgr().BannerClick(); },
         {"A fir_ads_ban_click", "B am_ads_ban_click", "C fb_ads_ban_click",
          "A fir_ads_ban_click_total default=041", "B am_ads_ban_click_total default=041",
          "D ga_ads_banClick:total_041 value=725"}},
        {"first banner click with 31 app-opens shown: it does not",
         {{"FlurryEvent_OpenAdsRealShowCount", 31}},
         [] { Mgr().BannerClick(); },
         {"A fir_ads_ban_click", "B am_ads_ban_click", "C fb_ads_ban_click",
          "A fir_ads_ban_click_total default=001", "D ga_ads_banClick:total_001 value=725"}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(GameLogEventMgrTest, AdCountersAreSavedEvenWhenTheirEventsAreDropped) {
    // With the buffered component gone and the social service not initialised, events to both are
    // lost; the counters must not depend on a send that works.
    eng::DestroyImmediate(buffered->gameObject());
    analytics.social->SetInitialized(false);
    struct Counter {
        // Ties an action to the getter and the store key of the one counter it raises, so a
        // swapped key or getter shows up as a wrong count.
        void (GameLogEventMgr::*op)();
        int (GameLogEventMgr::*count)() const;
        const char* key;
    } counters[] = {
        {&GameLogEventMgr::BannerClick, &GameLogEventMgr::BannerAdsClickCount,
         "FlurryEvent_BannerAdsClickCount"},
        {&GameLogEventMgr::OpenAd_Request_Total, &GameLogEventMgr::OpenAdsRequestCount,
         "FlurryEvent_OpenAdsRequestCount"},
        {&GameLogEventMgr::OpenAd_Show_Total, &GameLogEventMgr::OpenAdsRealShowCount,
         "FlurryEvent_OpenAdsRealShowCount"},
        {&GameLogEventMgr::Ads_Pop_Total, &GameLogEventMgr::PopAdsRequestCount,
         "FlurryEvent_PopAdsRequestCount"},
        {&GameLogEventMgr::Ads_Pop_Total_Real, &GameLogEventMgr::PopAdsRealShowCount,
         "FlurryEvent_PopAdsRealShowCount"},
        {&GameLogEventMgr::Ads_Rew_Total_Show, &GameLogEventMgr::RewAdsShowCount,
         "FlurryEvent_RewAdsShowCount"},
        {&GameLogEventMgr::Ads_Rew_Total_Finish, &GameLogEventMgr::RewAdsFinishCount,
         "FlurryEvent_RewAdsFinishCount"},
    };
    // Two calls must give 2 in the getter and under the key. That also shows that the actions do
    // not raise one another's counters, since an extra step would make a later row read more than
    // 2.
    for (const auto& c : counters) {
        SCOPED_TRACE(c.key);
        (Mgr().*c.op)();
        (Mgr().*c.op)();
        EXPECT_EQ((Mgr().*c.count)(), 2);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key), 2);
    }
}

// The two first-open reports are guarded by saved marks, so they go out once per install and not
// once per launch. The tutorial step goes to the design service alone, without a flush.
TEST_F(GameLogEventMgrTest, FirstOpensReportOnceAndTutorialStepsGoToDesign) {
    const Case cases[] = {
        {"start-loading screen, twice",
         {},
         [] {
             Mgr().OnFirstOpenBeforeLoad();
             // The first call has left its mark, so this one sends nothing and the expected list
             // holds a single group.
             Mgr().OnFirstOpenBeforeLoad();
         },
         {"B am_1st_open_beforeLoad", "A fir_1st_open_beforeLoad", "C fb_1st_open_beforeLoad", "B flush"}},
        {"home screen, twice",
         {},
         [] {
             Mgr().OnFirstOpenAfterLoad();
             Mgr().OnFirstOpenAfterLoad();
         },
         {"B am_1st_open_afterLoad", "C fb_1st_open_afterLoad", "A fir_1st_open_afterLoad", "B flush"}},
        {"an install that reported both before",
         {{"FlurryEvent_FirstOpenBeforeLoad", 1}, {"FlurryEvent_FirstOpenAfterLoad", 1}},
         [] {
             // Both marks are preset to 1, as on an install that has reported before, so neither
             // call may send anything.
             Mgr().OnFirstOpenBeforeLoad();
             Mgr().OnFirstOpenAfterLoad();
         },
         {}},
        {"tutorial step 4 (two colons)",
         {},
         [] { Mgr().OnHandGuide(4); },
         {"D ga_guide:clickFinish:click_004 value=725"}},
        {"retry, home, and the ad layer's own events send nothing",
         {},
         [] {
             // These three are called to prove their silence: the expected list is empty, so an
             // event added to one of them later will fail here.
             Mgr().RetryGame(3);
             Mgr().TapHome(3);
             Mgr().AddEvent("ads", "rew", "x");
         },
         {}},
    };
    for (const auto& c : cases)
        Run(c);
}

// A purchase is described by six separate events per service, each with one parameter, and not by
// one event with six. The values come from the saved counters, the device region and the product
// id passed in. The buffered service gets its six first, then the app service, then design, and
// the social service gets none. In the design names the numbers are padded, so 12 shown
// interstitials become popR_012, while region and sku form a name level of their own after a
// colon.
TEST_F(GameLogEventMgrTest, PurchaseContextGoesOutSixTimesPerServiceInOrder) {
    // Has to be in place before Run, because the region is read while the purchase is reported;
    // de_AT gives region=AT. It stays in scope until the test ends.
    ScopedEnv region("LC_ALL", "de_AT.UTF-8");
    Run({"a purchase on day 3",
         {{"LoginDays", 3},
          {"LoginDays24Hours", 1},
          {"FlurryEvent_PopAdsRealShowCount", 12},
          {"ChallengePlayCurrentLv", 7}},
         [] { Mgr().OnPurchase("gems_500"); },
         {"B am_purchase_total time_rrDay=3", "B am_purchase_total time_24h=1",
          "B am_purchase_total popR_num=12", "B am_purchase_total level_start=7",
          "B am_purchase_total region=AT", "B am_purchase_total sku=gems_500",
          "A fir_purchase_total time_rrDay=3", "A fir_purchase_total time_24h=1",
          "A fir_purchase_total popR_num=12", "A fir_purchase_total level_start=7",
          "A fir_purchase_total region=AT", "A fir_purchase_total sku=gems_500",
          "D ga_purchase:time_rrDay003 value=725", "D ga_purchase:time_24hx001 value=725",
          "D ga_purchase:popR_012 value=725", "D ga_purchase:level_007 value=725",
          "D ga_purchase:region:AT value=725", "D ga_purchase:sku:gems_500 value=725"}});
}
