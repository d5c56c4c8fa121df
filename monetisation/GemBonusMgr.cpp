/*
 * Runs a timed ladder of rewards whose step index, star count and window start live in
 * PlayerPrefs. Init must run first, as it loads the table and fixes the start that Update then
 * measures against. RefreshWindow decides between open, closed and restarted, and ResetWindow
 * clears the progress. A store purchase enters through OnPurchasedBonus, which pays the gems and
 * may advance the index.
 */
#include "monetisation/GemBonusMgr.h"

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/SavedStamp.h"
#include "park/SavedText.h"

namespace {
const char* const kStartKey = "GemBonusStartTime";
const char* const kIndexKey = "CurrentBonusIndex";
const char* const kStarsKey = "BonusStarsCount";
const char* const kGuideKey = "GemBonusClickGuide";
}  // namespace

GemBonusMgr& GemBonusMgr::Instance() {
    return eng::Lazy<GemBonusMgr>::Get();
}

void GemBonusMgr::Init() {
    SavedText::LoadTable("Data/GemBonus", GemBonus);
    // An unreadable stamp and an absent one both come back without a value, so this flag tells
    // them apart: the first clears the progress, the second keeps the saved index and stars.
    const bool saved = !eng::PlayerPrefs::GetString(kStartKey, "").empty();
    if (std::optional<GameTime> start = SavedStamp::ReadKeepingDamaged(kStartKey)) {
        BonusStartTime = *start;
        RefreshWindow();
    } else if (saved) {
        // A window whose start cannot be read starts again from its first step.
        ResetWindow();
    } else {
        BonusStartTime = SavedStamp::Now();
        SavedStamp::Write(kStartKey, BonusStartTime);
        RefreshWindow();
    }
}

void GemBonusMgr::Update() {
    TimeClock += eng::Time::deltaTime();
    if (TimeClock <= 0.5f) return;
    TimeClock = 0;
    RefreshWindow();
}

void GemBonusMgr::RefreshWindow() {
    BonusPassedSeconds = SavedStamp::ElapsedSeconds(BonusStartTime);
    // At 259200 s the road is still open, at 259201 closed, at 345600 restarted. The new window
    // begins at now, however many windows went by in the meantime.
    if (BonusPassedSeconds >= WindowSeconds) {
        ResetWindow();
        return;
    }
    EnableShowBonus = BonusPassedSeconds <= OpenSeconds;
}

void GemBonusMgr::ResetWindow() {
    SetCurrentBonusIndex(0);
    SetBonusStarsCount(0);
    BonusStartTime = SavedStamp::Now();
    SavedStamp::Write(kStartKey, BonusStartTime);
    BonusPassedSeconds = 0;
    EnableShowBonus = true;
}

int GemBonusMgr::BonusStarsCount() const {
    return eng::PlayerPrefs::GetInt(kStarsKey, 0);
}

void GemBonusMgr::SetBonusStarsCount(int value) {
    eng::PlayerPrefs::SetInt(kStarsKey, value);
}

int GemBonusMgr::CurrentBonusIndex() const {
    return eng::PlayerPrefs::GetInt(kIndexKey, 0);
}

void GemBonusMgr::SetCurrentBonusIndex(int value) {
    eng::PlayerPrefs::SetInt(kIndexKey, value);
}

int GemBonusMgr::GemBonusClickGuide() const {
    return eng::PlayerPrefs::GetInt(kGuideKey, 0);
}

void GemBonusMgr::SetGemBonusClickGuide(int value) {
    eng::PlayerPrefs::SetInt(kGuideKey, value);
}

bool GemBonusMgr::HasBonusReward() const {
    const GemBonusInfo* step = GetBonusInfo(CurrentBonusIndex());
    // Bought steps need 0 stars or less, so without the Stars > 0 test they would pass as
    // collected. An index past the last step gives null and no reward.
    return step && step->Stars > 0 && BonusStarsCount() >= step->Stars;
}

int GemBonusMgr::BonusCount() const {
    return static_cast<int>(GemBonus.Infos.size());
}

const GemBonusInfo* GemBonusMgr::GetBonusInfo(int index) const {
    if (index < 0 || index >= BonusCount()) return nullptr;
    return &GemBonus.Infos[static_cast<size_t>(index)];
}

const GemBonusInfo* GemBonusMgr::GetBonusInfo(const std::string& sku) const {
    // Free steps have an empty SKU, so an empty request would otherwise match the first of them.
    for (const GemBonusInfo& info : GemBonus.Infos)
        if (!sku.empty() && info.SKU == sku) return &info;
    return nullptr;
}

void GemBonusMgr::OnGetGemBonus() {
    // Just the index moves here; no gems are paid.
    SetCurrentBonusIndex(EconomyMath::Add(CurrentBonusIndex(), 1));
}

void GemBonusMgr::OnPurchasedBonus(const std::string& sku) {
    // Both lookups return pointers into GemBonus.Infos, so comparing addresses below tells whether
    // the bought step is the current one.
    const GemBonusInfo* step = GetBonusInfo(sku);
    if (!step) {
        eng::Log::Warning("gem bonus road: no step is sold as " + sku);
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), step->Bonus));
    // A purchase that arrives after the road moved past its step (a new window) still pays its
    // gems, but only the current step moves the road on.
    if (GetBonusInfo(CurrentBonusIndex()) == step) OnGetGemBonus();
    MessageMgr::SendMessage("GemBonusPurchase", {"Success", step->ID});
}
