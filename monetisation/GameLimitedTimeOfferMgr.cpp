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

void GameLimitedTimeOfferMgr::Init() {
    leftSeconds_ = kStaySeconds - EconomyMath::TruncToInt(OffersPassedTime());
}

void GameLimitedTimeOfferMgr::Update() {
    const float passed = OffersPassedTime();
    if (passed <= static_cast<float>(kStaySeconds)) SetOffersPassedTime(passed + eng::Time::deltaTime());
    leftSeconds_ = kStaySeconds - EconomyMath::TruncToInt(OffersPassedTime());
}

float GameLimitedTimeOfferMgr::OffersPassedTime() const {
    const float value = eng::PlayerPrefs::GetFloat(kPassedKey, 0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

void GameLimitedTimeOfferMgr::SetOffersPassedTime(float value) {
    eng::PlayerPrefs::SetFloat(kPassedKey, value);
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
