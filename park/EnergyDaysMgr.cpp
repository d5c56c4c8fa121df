/*
 * Tracks a period that starts at a stamp and lasts a number of days. Init restores the period,
 * Update derives the seconds left and the running flag from the clock, and AddDays extends or
 * restarts it. AddDays relies on that flag, so an Update has to follow Init before a purchase can
 * extend a saved period. Days and start are saved together as one record.
 */
#include "park/EnergyDaysMgr.h"

#include <algorithm>
#include <cstdint>

#include "core/PlayerPrefsManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/PlayerEnergyMgr.h"
#include "park/SavedStamp.h"
#include "park/SavedText.h"

namespace {
constexpr const char* kDaysKey = "PlayerEnergyDaysStr";
constexpr int64_t kSecondsPerDay = 86400;
}  // namespace

EnergyDaysMgr& EnergyDaysMgr::Instance() {
    return eng::Lazy<EnergyDaysMgr>::Get();
}

void EnergyDaysMgr::Init() {
    energyDays_ = {};
    // Now is the fallback start, replaced below only when the saved stamp can be read.
    purchaseTime_ = SavedStamp::Now();
    // A record that cannot be read is kept aside (see SavedText) and the player has no period.
    if (SavedText::LoadRecord(kDaysKey, energyDays_) != SavedText::RecordState::Loaded) {
        energyDays_ = {0, purchaseTime_.GetGameTimeFull()};
        return;
    }
    // A period whose start cannot be read counts from now, so bought days are never lost.
    if (std::optional<GameTime> start =
            SavedStamp::Parse(energyDays_.PurchaseTime, "\"" + std::string(kDaysKey) + "\"")) {
        purchaseTime_ = *start;
    } else {
        energyDays_.PurchaseTime = purchaseTime_.GetGameTimeFull();
        // Saved so the next start-up does not begin the period anew; with no days there is nothing
        // to keep.
        if (energyDays_.Days > 0) Save();
    }
}

void EnergyDaysMgr::Update() {
    // Widened before multiplying: 30000 days are already 2,592,000,000 seconds, beyond an int. For
    // 2 days the period is 172800 s, so after 100000 s there are 72800 left.
    const int64_t period = static_cast<int64_t>(energyDays_.Days) * kSecondsPerDay;
    const int64_t elapsed = SavedStamp::ElapsedSeconds(purchaseTime_);
    if (elapsed < period) {
        leftSeconds_ = EconomyMath::ClampToInt(period - elapsed);
        hasLeftDays_ = true;
    } else {
        leftSeconds_ = 0;
        hasLeftDays_ = false;
    }
}

void EnergyDaysMgr::AddDays(int days) {
    if (hasLeftDays_) {
        // The start stays as it was, so the new days are added at the end of the running period.
        energyDays_.Days = EconomyMath::Add(energyDays_.Days, days);
    } else {
        energyDays_.Days = days;
        purchaseTime_ = SavedStamp::Now();
        energyDays_.PurchaseTime = purchaseTime_.GetGameTimeFull();
    }
    Save();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerEnergy(std::max(prefs.PlayerEnergy(), PlayerEnergyMgr::Instance().MaxEnergy()));
}

void EnergyDaysMgr::Save() {
    eng::PlayerPrefs::SetString(kDaysKey, eng::ToJsonText(energyDays_));
}
