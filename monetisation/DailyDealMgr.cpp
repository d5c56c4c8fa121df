/*
 * Keeps the offer window in PlayerPrefs and works out the seconds left from the saved start
 * instead of counting frames down. Update waits until enough minutes of play are recorded, then
 * sets the triggered flag and opens the window; Init restores a window triggered earlier. Init and
 * Reset do nothing until that flag is set.
 */
#include "monetisation/DailyDealMgr.h"

#include "core/AppInit.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/SavedStamp.h"

namespace {
const char* const kTriggeredKey = "DailyDeal_OfferTriggered";
const char* const kStartKey = "DailyDeal_OfferStartTime";
const char* const kPurchasedKey = "DailyDeal_OfferPurchased";
}  // namespace

DailyDealMgr& DailyDealMgr::Instance() {
    return eng::Lazy<DailyDealMgr>::Get();
}

int DailyDealMgr::TriggerMinutes() {
    return RemoteConfigMgr::Instance().cfg_dailyDeal_enable_mn();
}

bool DailyDealMgr::OfferTriggered() {
    return eng::PlayerPrefs::GetInt(kTriggeredKey, 0) == 1;
}

void DailyDealMgr::Init() {
    if (!OfferTriggered()) return;
    loaded_ = true;
    std::optional<GameTime> start = SavedStamp::ReadKeepingDamaged(kStartKey);
    if (!start) {
        // A window whose start is missing or cannot be read opens again now.
        Reset();
        return;
    }
    OfferStartTime = *start;
    // Computed in 64 bits and then clamped, since a very old start can exceed an int. After 7500
    // seconds the result is 7200 - 7500 = -300.
    LeftSeconds = EconomyMath::ClampToInt(int64_t{StaySeconds} - SavedStamp::ElapsedSeconds(OfferStartTime));
}

void DailyDealMgr::Reset() {
    if (!OfferTriggered()) return;
    OfferStartTime = SavedStamp::Now();
    SavedStamp::Write(kStartKey, OfferStartTime);
    LeftSeconds = StaySeconds;
    eng::PlayerPrefs::SetInt(kPurchasedKey, 0);
}

void DailyDealMgr::Update() {
    if (!OfferTriggered()) {
        if (AppInit::RecordedMinutes() < TriggerMinutes()) return;
        // The flag must be stored before Reset, which returns at once without it. Init then reads
        // back the start just written and sets loaded_.
        eng::PlayerPrefs::SetInt(kTriggeredKey, 1);
        Reset();
        Init();
        return;
    }
    if (!loaded_) Init();
    LeftSeconds = EconomyMath::ClampToInt(int64_t{StaySeconds} - SavedStamp::ElapsedSeconds(OfferStartTime));
}

void DailyDealMgr::OnPurchased() {
    eng::PlayerPrefs::SetInt(kPurchasedKey, 1);
}

bool DailyDealMgr::Purchased() const {
    return eng::PlayerPrefs::GetInt(kPurchasedKey, 0) == 1;
}
