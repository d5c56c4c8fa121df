/*
 * Turns what the game reports into queued sends to four analytics services. A public method first
 * updates any saved counter it needs, then passes event names and values to the small helpers,
 * which all go through Send and wait there for the save. Values are fixed when the method runs,
 * while the service objects are looked up when the send runs. Counters live in PlayerPrefs, except
 * Lv_1st_Start, which stays in memory and links StartGame to a later win of the same level.
 */
#include "core/GameLogEventMgr.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <initializer_list>

#include "core/AppMetricaEventMgr.h"
#include "core/FaceBookEventMgr.h"
#include "core/FirebaseEventMgr.h"
#include "core/GAEvent.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "platform/SystemInfo.h"

namespace {

using Milestones = std::initializer_list<int>;
// Level first starts, minutes of play, completed rewarded ads.
constexpr Milestones kS1 = {1, 2, 3, 4, 5, 10, 15, 20, 30, 40, 50};
// Finished levels.
constexpr Milestones kS2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20};
// Interstitials shown.
constexpr Milestones kS3 = {1, 2, 5, 10, 15, 20, 30, 40, 50};
// Login days.
constexpr Milestones kS4 = {1, 2, 3, 4, 5, 6, 7, 8};
// 24-hour return periods.
constexpr Milestones kS5 = {1, 2, 3, 4, 5, 6, 7, 14, 28, 35};

// The second service gets its copy of a counted event only up to this count.
constexpr int kBufferedLimit = 30;

// Matches exact members only, so a count that jumps over a milestone never reports it: with kS1,
// 10 and 15 pass but 12 does not.
bool In(Milestones set, int n) {
    return std::find(set.begin(), set.end(), n) != set.end();
}

std::string Fmt(int v) {
    return GameLogEventMgr::IntToFormatString(v);
}

// A saved counter one up; a damaged saved value at the top stays there.
using EconomyMath::Next;

// Every event goes out once the counters it reports are saved (at the end of the frame at the
// latest), so a game killed in between never reports a total twice, and the action that counted it
// is still saved whole. Events keep their order.
void Send(std::function<void()> send) {
    // The callback may run after the caller has returned, so the closures passed here must own
    // what they use; a captured reference to a local would dangle.
    eng::PlayerPrefs::WhenSaved(std::move(send));
}

// The app-analytics service (dropped until analytics is switched on).
void Fir(const std::string& name) {
    Send([name] { FirebaseEventMgr::Instance().LogFirebaseAnalytics(name); });
}
void Fir(const std::string& name, const std::string& value) {
    Send([name, value] { FirebaseEventMgr::Instance().LogFirebaseAnalytics(name, "default", value); });
}

// The buffered service through its static wrappers (refused with an error while it is absent).
void Am(const std::string& name) {
    Send([name] { AppMetricaEventMgr::StaticLogEvent(name); });
}
void Am(const std::string& name, const std::string& value) {
    Send([name, value] { AppMetricaEventMgr::StaticLogEvent(name, "default", value); });
}
// The gate n and the reported value are separate arguments, because some callers gate on another
// counter than the one they report. The limit is inclusive: 30 is sent, 31 is not. There is no
// lower limit, so 0 passes.
void AmUpTo30(int n, const std::string& name, const std::string& value) {
    if (n <= kBufferedLimit) Am(name, value);
}
// The buffered service's component itself: skipped quietly while it is absent.
void AmDirect(const std::string& name) {
    // The instance is looked up when the send runs, since the component may come or go after the
    // event is queued.
    Send([name] {
        if (auto* mgr = AppMetricaEventMgr::Instance()) mgr->LogEvent(name);
    });
}
void AmDirect(const std::string& name, const std::string& value) {
    Send([name, value] {
        if (auto* mgr = AppMetricaEventMgr::Instance()) mgr->LogEvent(name, "default", value);
    });
}
// Queued like the events themselves, so it runs after those queued before it; a direct call would
// flush before they had reached the buffer.
void FlushAm() {
    Send([] { AppMetricaEventMgr::SendEventBuff(); });
}

// The social service (dropped until it has started).
void Fb(const std::string& name) {
    Send([name] { FaceBookEventMgr::Instance().LogEvent(name); });
}

// A design event valued at the whole seconds of play recorded so far.
void Ga(const std::string& group, const std::string& id) {
    // Read now rather than inside the closure, so the event carries the play time at the moment it
    // happened. A float holds whole seconds exactly up to 16,777,216; beyond that the value may be
    // rounded.
    float seconds = static_cast<float>(PlayerPrefsManager::Instance().RecordedSeconds());
    Send([group, id, seconds] { GameLogEventMgr::Instance().GaEvent(group, id, seconds); });
}

// A counter that was never saved reads as 0, which the callers rely on: the first Next gives 1,
// and the first-open flags count as not yet set.
int SavedCounter(const char* key) {
    return eng::PlayerPrefs::GetInt(key, 0);
}
void SaveCounter(const char* key, int value) {
    eng::PlayerPrefs::SetInt(key, value);
}

}  // namespace

GameLogEventMgr& GameLogEventMgr::Instance() {
    return eng::Lazy<GameLogEventMgr>::Get();
}

std::string GameLogEventMgr::IntToFormatString(int v) {
    return PlayerPrefsManager::IntToFormatString(v);
}

// Sends at once; the game methods here reach it through Ga, which queues it. The parts are joined
// with a colon, so an id with its own colon adds a level: step 7 in OnHandGuide becomes
// "ga_guide:clickFinish:click_007".
void GameLogEventMgr::GaEvent(const std::string& ep1, const std::string& ep2, float value) {
    GAEvent::Instance();
    GameAnalyticsService::Current()->NewDesignEvent(ep1 + ":" + ep2, value, {});
}

// ---- levels

void GameLogEventMgr::StartGame(int lv) {
    // Only a level above the highest one started counts as a first start. With 5 saved, starting 5
    // or 3 clears Lv_1st_Start and sends nothing, while starting 6 saves 6 and reports it. Without
    // the clearing, a replay won later could pass for a first play in OnGameWin.
    if (StartedMaxLv() >= lv) {
        Lv_1st_Start = -1;
        return;
    }
    SetStartedMaxLv(lv);
    Lv_1st_Start = lv;
    AmUpTo30(lv, "am_level_1stPlay_total", Fmt(lv));
    Fir("fir_level_1stPlay_total", Fmt(lv));
    if (In(kS1, lv)) {
        Am("am_level_1stPlay_total_" + std::to_string(lv));
        Fir("fir_level_1stPlay_total_" + std::to_string(lv));
        Fb("fb_level_1stPlay_total_" + std::to_string(lv));
    }
    FlushAm();
    Ga("ga_level", "1stPlay_" + Fmt(lv));
}

void GameLogEventMgr::FinishGame(int lv, bool win) {
    SetFinishTotal(Next(FinishTotal()));
    // The maximum is raised before it is read back, so m includes this level. The total events
    // report m, not lv: finishing level 3 when 10 is the highest gives "010" and the milestone
    // ending in "_10".
    if (FinishedMaxLevel() < lv) SetFinishedMaxLevel(lv);
    int m = FinishedMaxLevel();

    Am("am_finish");
    Fb("fb_finish");
    Fir("fir_finish");
    AmUpTo30(m, "am_finish_total", Fmt(m));
    Fir("fir_finish_total", Fmt(m));
    if (In(kS2, m)) {
        Am("am_finish_total_" + std::to_string(m));
        Fir("fir_finish_total_" + std::to_string(m));
        Fb("fb_finish_total_" + std::to_string(m));
    }
    if (win) {
        OnGameWin(lv);
    } else {
        OnGameFailed(lv);
    }
    Ga("ga_finish", "winOrFail_" + Fmt(lv));
    FlushAm();
}

// The first-play events need StartGame to have run for this play, because it sets Lv_1st_Start for
// a new level and clears it for a replay. The value is not saved, so after a restart of the game
// it is -1 until the next StartGame.
void GameLogEventMgr::OnGameWin(int lv) {
    if (lv == Lv_1st_Start) {
        Fir("fir_level_1stPlay&win", Fmt(lv));
        AmUpTo30(lv, "am_level_1stPlay&win", Fmt(lv));
        Ga("ga_level", "1stPlay&win_" + Fmt(lv));
    }
    Fir("fir_level_win_total", Fmt(lv));
    AmUpTo30(lv, "am_level_win_total", Fmt(lv));
    Ga("ga_level", "win_" + Fmt(lv));
}

void GameLogEventMgr::OnGameFailed(int lv) {
    Fir("fir_level_fail_total", Fmt(lv));
    AmUpTo30(lv, "am_level_fail_total", Fmt(lv));
    Ga("ga_level", "fail_" + Fmt(lv));
}

void GameLogEventMgr::RetryGame(int /*lv*/) {}
void GameLogEventMgr::TapHome(int /*lv*/) {}

// ---- play time

void GameLogEventMgr::PlayerPlayedTime(int minutes) {
    std::string value = Fmt(minutes);
    // Past 30 minutes the buffered service gets no more running totals, but the plain event and
    // the milestones 40 and 50 still go to it through Am.
    AmUpTo30(minutes, "am_playTime_mn_total", value);
    Fir("fir_playTime_mn_total", value);

    // 0 is the first 24-hour period and 1 the second; from 2 on only the general events are sent.
    int periods = PlayerPrefsManager::Instance().LoginDays24Hours();
    if (periods == 0) {
        AmUpTo30(minutes, "am_playTime_mn_1st_24h_total", value);
        Fir("fir_playTime_mn_1st_24h_total", value);
        Ga("ga_playTime", "mn_1st24h_" + value);
    } else if (periods == 1) {
        AmUpTo30(minutes, "am_playTime_mn_2nd_24h_total", value);
        Fir("fir_playTime_mn_2nd_24h_total", value);
        Ga("ga_playTime", "mn_2st24h_" + value);
    }

    if (In(kS1, minutes)) {
        Am("am_playTime_mn_total_" + std::to_string(minutes));
        Fir("fir_playTime_mn_total_" + std::to_string(minutes));
    }
    Am("am_playTime_mn");
    Fb("fb_playTime_mn");
    Fir("fir_playTime_mn");
    Ga("ga_playTime", "mn_" + value);
    FlushAm();
}

void GameLogEventMgr::PlayTimeBaseSixSecond(int record) {
    Ga("ga_playTime", "s_" + Fmt(record) + "x6s");
}

// ---- returns and launches

void GameLogEventMgr::RRDay(int day) {
    // Day 0 sends just the two plain events below, without a total or a milestone.
    if (day >= 1) {
        AmUpTo30(day, "am_rrDay_total", Fmt(day));
        Fir("fir_rrDay_total", Fmt(day));
        if (In(kS4, day)) {
            AmDirect("am_rrDay_total_" + std::to_string(day));
            Fb("fb_rrDay_total_" + std::to_string(day));
            Fir("fir_rrDay_total_" + std::to_string(day));
        }
    }
    Am("am_rrDay");
    Fir("fir_rrDay");
    FlushAm();
}

// The running total goes through AmDirect, so the limit of 30 does not apply: period 35 goes to
// the buffered service both as a milestone and as a value. Period 0 is no milestone but still
// sends the total and the plain events.
void GameLogEventMgr::RRDay_24h(int day24h) {
    if (In(kS5, day24h)) {
        AmDirect("am_rrDay_24h_total_" + std::to_string(day24h));
        Fb("fb_rrDay_24h_total_" + std::to_string(day24h));
        Fir("fir_rrDay_24h_total_" + std::to_string(day24h));
    }
    // The app-analytics service has always received these two under the social service's names.
    AmDirect("am_rrDay_24h_total", Fmt(day24h));
    Fir("fb_rrDay_24h_total", Fmt(day24h));
    Am("am_rrDay_24h");
    Fir("fb_rrDay_24h");
    FlushAm();
}

// The total comes from the saved player data and not from the argument, so that count must be up
// to date before this is called.
void GameLogEventMgr::OnLogin(int /*loginCount*/) {
    Am("am_login");
    Fb("fb_login");
    Fir("fir_login_total", Fmt(PlayerPrefsManager::Instance().LoginTimes()));
    Fir("fir_login");
    FlushAm();
}

// The saved flag makes this a one-time report for the life of the save. It is set before the
// events are queued, so a second call in the same run returns at once.
void GameLogEventMgr::OnFirstOpenBeforeLoad() {
    if (FirstOpenBeforeLoad() != 0) return;
    SetFirstOpenBeforeLoad(1);
    Am("am_1st_open_beforeLoad");
    Fir("fir_1st_open_beforeLoad");
    Fb("fb_1st_open_beforeLoad");
    FlushAm();
}

void GameLogEventMgr::OnFirstOpenAfterLoad() {
    if (FirstOpenAfterLoad() != 0) return;
    SetFirstOpenAfterLoad(1);
    Am("am_1st_open_afterLoad");
    Fb("fb_1st_open_afterLoad");
    Fir("fir_1st_open_afterLoad");
    FlushAm();
}

void GameLogEventMgr::OnHandGuide(int guideIndex) {
    Ga("ga_guide", "clickFinish:click_" + Fmt(guideIndex));
}

// ---- ads

void GameLogEventMgr::BannerClick() {
    int n = Next(BannerAdsClickCount());
    SetBannerAdsClickCount(n);
    Fir("fir_ads_ban_click");
    Am("am_ads_ban_click");
    Fb("fb_ads_ban_click");
    Fir("fir_ads_ban_click_total", Fmt(n));
    // Gated on the app-open show count, not on the clicks.
    AmUpTo30(OpenAdsRealShowCount(), "am_ads_ban_click_total", Fmt(n));
    Ga("ga_ads_banClick", "total_" + Fmt(n));
}

void GameLogEventMgr::OpenAd_Request_Total() {
    int n = Next(OpenAdsRequestCount());
    SetOpenAdsRequestCount(n);
    Fir("fir_ads_open_total", Fmt(n));
    // Gated on the app-open show count, not on the requests.
    AmUpTo30(OpenAdsRealShowCount(), "am_ads_open_total", Fmt(n));
    Fir("fir_ads_open");
    Am("am_ads_open");
    Fb("fb_ads_open");
    Ga("ga_ads_open", "total_" + Fmt(n));
}

// This counter also gates the buffered totals in BannerClick and OpenAd_Request_Total: from the
// 31st show on, both stop there too, whatever their own counts are.
void GameLogEventMgr::OpenAd_Show_Total() {
    int n = Next(OpenAdsRealShowCount());
    SetOpenAdsRealShowCount(n);
    Fir("fir_ads_openR_total", Fmt(n));
    AmUpTo30(n, "am_ads_openR_total", Fmt(n));
    Am("am_ads_openR");
    Fb("fb_ads_openR");
    Fir("fir_ads_openR");
    Ga("ga_ads_openR", "total_" + Fmt(n));
}

void GameLogEventMgr::Ads_Pop_Total() {
    int n = Next(PopAdsRequestCount());
    SetPopAdsRequestCount(n);
    Fir("fir_ads_pop_total", Fmt(n));
    AmUpTo30(n, "am_ads_pop_total", Fmt(n));
    Am("am_ads_pop");
    Fb("fb_ads_pop");
    Fir("fir_ads_pop");
    Ga("ga_ads_pop", "total_" + Fmt(n));
}

void GameLogEventMgr::Ads_Pop_Total_Real() {
    int n = Next(PopAdsRealShowCount());
    SetPopAdsRealShowCount(n);
    Fir("fir_ads_popR_total", Fmt(n));
    AmUpTo30(n, "am_ads_popR_total", Fmt(n));
    Am("am_ads_popR");
    Fb("fb_ads_popR");
    Fir("fir_ads_popR");
    if (In(kS3, n)) {
        Am("am_ads_popR_total_" + std::to_string(n));
        Fb("fb_ads_popR_total_" + std::to_string(n));
        Fir("fir_ads_popR_total_" + std::to_string(n));
    }
    Ga("ga_ads_popR", "total_" + Fmt(n));
    // Among the ad methods only this one asks for a flush; the others just queue their events.
    FlushAm();
}

// Sends totals only. The plain and milestone events belong to Ads_Rew_Total_Finish, which keeps a
// separate counter, so shown and completed ads can be compared.
void GameLogEventMgr::Ads_Rew_Total_Show() {
    int n = Next(RewAdsShowCount());
    SetRewAdsShowCount(n);
    Fir("fir_ads_rewS_total", Fmt(n));
    AmUpTo30(n, "am_ads_rewS_total", Fmt(n));
    Ga("ga_ads_rewS", "total_" + Fmt(n));
}

void GameLogEventMgr::Ads_Rew_Total_Finish() {
    int n = Next(RewAdsFinishCount());
    SetRewAdsFinishCount(n);
    Fir("fir_ads_rewF_total", Fmt(n));
    AmUpTo30(n, "am_ads_rewF_total", Fmt(n));
    Am("am_ads_rewF");
    Fb("fb_ads_rewF");
    Fir("fir_ads_rewF");
    if (In(kS1, n)) {
        Am("am_ads_rewF_total_" + std::to_string(n));
        Fir("fir_ads_rewF_total_" + std::to_string(n));
        Fb("fb_ads_rewF_total_" + std::to_string(n));
    }
    Ga("ga_ads_rewF", "total_" + Fmt(n));
}

// ---- purchases

void GameLogEventMgr::OnPurchase(const std::string& pid) {
    auto& prefs = PlayerPrefsManager::Instance();
    int d = prefs.LoginDays();
    int h = prefs.LoginDays24Hours();
    int p = PopAdsRealShowCount();
    int l = prefs.ChallengePlayCurrentLv();
    std::string r = SystemInfo::RegionCode();

    // Plain digits here, not the padded form.
    const std::pair<const char*, std::string> context[] = {
        {"time_rrDay", std::to_string(d)},
        {"time_24h", std::to_string(h)},
        {"popR_num", std::to_string(p)},
        {"level_start", std::to_string(l)},
        {"region", r},
        {"sku", pid},
    };
    // Each fact becomes its own event, six for each service. The closures copy name and value
    // because the array is gone once the method returns; name points at a string literal, which
    // stays valid. Capturing structured bindings like this needs C++20.
    for (const auto& [name, value] : context)
        Send([name, value] { AppMetricaEventMgr::StaticLogEvent("am_purchase_total", name, value); });
    for (const auto& [name, value] : context)
        Send([name, value] { FirebaseEventMgr::Instance().LogFirebaseAnalytics("fir_purchase_total", name, value); });

    // GaEvent passes no parameters, so each fact is written into the id, with padded numbers: day
    // 12 gives "time_rrDay012".
    Ga("ga_purchase", "time_rrDay" + Fmt(d));
    Ga("ga_purchase", "time_24hx" + Fmt(h));
    Ga("ga_purchase", "popR_" + Fmt(p));
    Ga("ga_purchase", "level_" + Fmt(l));
    Ga("ga_purchase", "region:" + r);
    Ga("ga_purchase", "sku:" + pid);
}

void GameLogEventMgr::AddEvent(const std::string& /*eventId*/, const std::string& /*eventParam*/,
                               const std::string& /*param*/) {}

// ---- saved counters

// clang-format off
int GameLogEventMgr::StartedMaxLv() const { return SavedCounter("FlurryEvent_StartedMaxLv"); }
// A getter and its setter must name the same key. The keys identify values in existing saves, so
// renaming one would make its counter start again from 0. Setters store what they are given;
// keeping a maximum from falling is up to the callers.
void GameLogEventMgr::SetStartedMaxLv(int value) { SaveCounter("FlurryEvent_StartedMaxLv", value); }
int GameLogEventMgr::FinishTotal() const { return SavedCounter("FlurryEvent_FinishTotal"); }
void GameLogEventMgr::SetFinishTotal(int value) { SaveCounter("FlurryEvent_FinishTotal", value); }
int GameLogEventMgr::FinishedMaxLevel() const { return SavedCounter("FlurryEvent_FinishedMaxLevel"); }
void GameLogEventMgr::SetFinishedMaxLevel(int value) { SaveCounter("FlurryEvent_FinishedMaxLevel", value); }
int GameLogEventMgr::FirstOpenBeforeLoad() const { return SavedCounter("FlurryEvent_FirstOpenBeforeLoad"); }
void GameLogEventMgr::SetFirstOpenBeforeLoad(int value) { SaveCounter("FlurryEvent_FirstOpenBeforeLoad", value); }
int GameLogEventMgr::FirstOpenAfterLoad() const { return SavedCounter("FlurryEvent_FirstOpenAfterLoad"); }
void GameLogEventMgr::SetFirstOpenAfterLoad(int value) { SaveCounter("FlurryEvent_FirstOpenAfterLoad", value); }
int GameLogEventMgr::BannerAdsClickCount() const { return SavedCounter("FlurryEvent_BannerAdsClickCount"); }
void GameLogEventMgr::SetBannerAdsClickCount(int value) { SaveCounter("FlurryEvent_BannerAdsClickCount", value); }
int GameLogEventMgr::OpenAdsRequestCount() const { return SavedCounter("FlurryEvent_OpenAdsRequestCount"); }
void GameLogEventMgr::SetOpenAdsRequestCount(int value) { SaveCounter("FlurryEvent_OpenAdsRequestCount", value); }
int GameLogEventMgr::OpenAdsRealShowCount() const { return SavedCounter("FlurryEvent_OpenAdsRealShowCount"); }
void GameLogEventMgr::SetOpenAdsRealShowCount(int value) { SaveCounter("FlurryEvent_OpenAdsRealShowCount", value); }
int GameLogEventMgr::PopAdsRequestCount() const { return SavedCounter("FlurryEvent_PopAdsRequestCount"); }
void GameLogEventMgr::SetPopAdsRequestCount(int value) { SaveCounter("FlurryEvent_PopAdsRequestCount", value); }
int GameLogEventMgr::PopAdsRealShowCount() const { return SavedCounter("FlurryEvent_PopAdsRealShowCount"); }
void GameLogEventMgr::SetPopAdsRealShowCount(int value) { SaveCounter("FlurryEvent_PopAdsRealShowCount", value); }
int GameLogEventMgr::RewAdsShowCount() const { return SavedCounter("FlurryEvent_RewAdsShowCount"); }
void GameLogEventMgr::SetRewAdsShowCount(int value) { SaveCounter("FlurryEvent_RewAdsShowCount", value); }
int GameLogEventMgr::RewAdsFinishCount() const { return SavedCounter("FlurryEvent_RewAdsFinishCount"); }
void GameLogEventMgr::SetRewAdsFinishCount(int value) { SaveCounter("FlurryEvent_RewAdsFinishCount", value); }
int GameLogEventMgr::HandGuideTimes() const { return SavedCounter("FlurryEvent_HandGuideTimes"); }
void GameLogEventMgr::SetHandGuideTimes(int value) { SaveCounter("FlurryEvent_HandGuideTimes", value); }
// clang-format on
