/*
 * Runs a timed shop panel with up to two bundles and hides it once its time is over or nothing is
 * left to buy. ActiveBundle saves the start once; Awake reads it along with the panel's length, so
 * a start saved later is not picked up by that panel. OnEnable and Update then go through
 * Countdown, which redraws the time, and HideBought, which drops bought bundles.
 */
#include "monetisation/LimitedShopBundle.h"

#include "core/GameTimeMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

namespace {
const char* const kStartKey = "Shop_BundleStartTimeString";
}

int BundleStayTime::TotalSeconds() const {
    // One day, 2 hours, 3 minutes and 4 seconds give 86400 + 7200 + 180 + 4 = 93784. The sum is
    // made in 64 bits, so large parts are clamped instead of overflowing.
    return EconomyMath::ClampToInt(int64_t{Days} * 86400 + int64_t{Hours} * 3600 + int64_t{Minutes} * 60 + Seconds);
}

void LimitedShopBundle::ActiveBundle() {
    // The first start stays, so later calls cannot restart the countdown.
    if (!BundleStartTimeString().empty()) return;
    SetBundleStartTimeString(GameTime().GetGameTimeFull());
}

std::string LimitedShopBundle::BundleStartTimeString() {
    return eng::PlayerPrefs::GetString(kStartKey, "");
}

void LimitedShopBundle::SetBundleStartTimeString(const std::string& value) {
    eng::PlayerPrefs::SetString(kStartKey, value);
}

bool LimitedShopBundle::PurchasedBundle(const std::string& bundleId) {
    return eng::PlayerPrefs::GetInt("ShopBundle_" + bundleId, 0) == 1;
}

void LimitedShopBundle::PurchaseBundle(const std::string& bundleId) {
    eng::PlayerPrefs::SetInt("ShopBundle_" + bundleId, 1);
}

GameTime LimitedShopBundle::StartStamp() {
    const std::string text = BundleStartTimeString();
    if (auto stamp = GameTime::TryParse(GameTime::Split(text))) return *stamp;
    if (!text.empty()) eng::Log::Warning("saved \"" + std::string(kStartKey) + "\" is not a time: " + text);
    return GameTime();
}

int LimitedShopBundle::ElapsedSeconds(const GameTime& start) {
    // The span is start minus now, negative for a past start: begun 90 s ago, -90 becomes 90.
    // Widening first keeps the negation of the lowest int from overflowing.
    return EconomyMath::ClampToInt(-int64_t{EconomyMath::TruncToInt(start.GetTimeSpaceSecond(GameTime()))});
}

std::vector<int> LimitedShopBundle::StayTimeParts() const {
    return {BundleStayTime.Days, BundleStayTime.Hours, BundleStayTime.Minutes, BundleStayTime.Seconds};
}

void LimitedShopBundle::SetStayTimeParts(const std::vector<int>& parts) {
    int* fields[] = {&BundleStayTime.Days, &BundleStayTime.Hours, &BundleStayTime.Minutes, &BundleStayTime.Seconds};
    // The order must match StayTimeParts. A short list leaves the rest at 0, so {2} means two
    // days, and parts beyond the fourth are ignored.
    for (size_t i = 0; i < 4; ++i)
        *fields[i] = i < parts.size() ? parts[i] : 0;
}

void LimitedShopBundle::Awake() {
    BundleST = StartStamp();
    StaySeconds = BundleStayTime.TotalSeconds();
}

void LimitedShopBundle::OnEnable() {
    if (!Countdown()) return;
    HideBought();
}

void LimitedShopBundle::Update() {
    TimeClock += eng::Time::deltaTime();
    // The time is recomputed about once a second, but bought bundles are checked every frame, so a
    // purchase hides its bundle without waiting for the tick. When Countdown has just switched the
    // panel off, that check is skipped.
    if (TimeClock >= 0.9f && !Countdown()) return;
    HideBought();
}

bool LimitedShopBundle::Countdown() {
    const int elapsed = ElapsedSeconds(BundleST);
    if (elapsed >= StaySeconds) {
        gameObject()->SetActive(false);
        return false;
    }
    const int left = EconomyMath::ClampToInt(int64_t{StaySeconds} - elapsed);
    const std::string text = BaseDay ? GameTimeMgr::SecondToDayWithDot(left) : GameTimeMgr::SecondsToHour(left);
    for (const auto& t : TimeTexts)
        if (t) t->SetText(text);
    TimeClock = 0;
    return true;
}

void LimitedShopBundle::HideBought() {
    if (Bundle_1_Obj && PurchasedBundle(Bundle_1_Id)) Bundle_1_Obj->SetActive(false);
    if (Bundle_2_Obj && PurchasedBundle(Bundle_2_Id)) Bundle_2_Obj->SetActive(false);
    // Each bundle's own switch is tested, whatever the state of its parents. With neither object
    // set, the panel hides too.
    const bool any = (Bundle_1_Obj && Bundle_1_Obj->activeSelf()) || (Bundle_2_Obj && Bundle_2_Obj->activeSelf());
    if (!any) gameObject()->SetActive(false);
}

CARLOT_REGISTER_COMPONENT(LimitedShopBundle, .Field("TimeTexts", &LimitedShopBundle::TimeTexts)
                                                 .Field("Bundle_1_Obj", &LimitedShopBundle::Bundle_1_Obj)
                                                 .Field("Bundle_2_Obj", &LimitedShopBundle::Bundle_2_Obj)
                                                 .Field("Bundle_1_Id", &LimitedShopBundle::Bundle_1_Id)
                                                 .Field("Bundle_2_Id", &LimitedShopBundle::Bundle_2_Id)
                                                 .Field("BaseDay", &LimitedShopBundle::BaseDay)
                                                 .Field("BundleStayTime", &LimitedShopBundle::StayTimeParts,
                                                        &LimitedShopBundle::SetStayTimeParts))
