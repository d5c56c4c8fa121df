#include "monetisation/GameLimitedTimeOfferMgr.h"

#include <cmath>
#include <string>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

namespace {
const char* const kPassedKey = "GameLimitedOffer_OffersPassedTime";

bool KnownBundle(int bundle) {
    return bundle == 449 || bundle == 549 || bundle == 699 || bundle == 999;
}

std::string BundleKey(int bundle) {
    return "GameLimitedOffer_PurchasedBundle_" + std::to_string(bundle);
}
}  // namespace

GameLimitedTimeOfferMgr::~GameLimitedTimeOfferMgr() {
    SaveNow();
}

void GameLimitedTimeOfferMgr::Init() {
    leftSeconds_ = kStaySeconds - EconomyMath::TruncToInt(OffersPassedTime());
}

void GameLimitedTimeOfferMgr::Update() {
    const float passed = OffersPassedTime();
    passed_ = passed;
    written_ = Stored();  // a value saved by someone else counts from here on
    if (passed <= static_cast<float>(kStaySeconds)) {
        passed_ = passed + eng::Time::deltaTime();
        dirty_ = true;
        // Saved once a second of play (and when focus goes), not at every frame.
        saveClock_ += eng::Time::deltaTime();
        if (saveClock_ >= 1.0f || passed_ > static_cast<float>(kStaySeconds)) SaveNow();
    }
    leftSeconds_ = kStaySeconds - EconomyMath::TruncToInt(OffersPassedTime());
}

float GameLimitedTimeOfferMgr::Stored() const {
    const float value = eng::PlayerPrefs::GetFloat(kPassedKey, 0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

float GameLimitedTimeOfferMgr::OffersPassedTime() const {
    // The count in hand, unless the saved one was changed since it was last written or read.
    const float stored = Stored();
    return dirty_ && stored == written_ ? passed_ : stored;
}

void GameLimitedTimeOfferMgr::SetOffersPassedTime(float value) {
    passed_ = value;
    dirty_ = false;
    saveClock_ = 0;
    eng::PlayerPrefs::SetFloat(kPassedKey, value);
    written_ = Stored();
}

void GameLimitedTimeOfferMgr::SaveNow() {
    saveClock_ = 0;
    if (!dirty_) return;
    dirty_ = false;
    if (Stored() != written_) return;  // saved from outside meanwhile: that value stands
    SetOffersPassedTime(passed_);
}

bool GameLimitedTimeOfferMgr::OffersEnable() const {
    return leftSeconds_ >= 1 && RemoteConfigMgr::Instance().cfg_salePop_4in1_enable() && HasOffers();
}

bool GameLimitedTimeOfferMgr::HasOffers() const {
    for (int bundle : {449, 549, 699, 999})
        if (PurchasedBundle(bundle) != 1) return true;
    return false;
}

int GameLimitedTimeOfferMgr::PurchasedBundle(int bundle) const {
    return KnownBundle(bundle) ? eng::PlayerPrefs::GetInt(BundleKey(bundle), 0) : 0;
}

void GameLimitedTimeOfferMgr::SetPurchasedBundle(int bundle, int value) {
    if (KnownBundle(bundle)) eng::PlayerPrefs::SetInt(BundleKey(bundle), value);
}
