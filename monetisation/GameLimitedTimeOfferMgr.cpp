/*
 * Counts played time against a fixed span and decides whether the bundles may still be offered.
 * Init and each Update turn the clock's total into leftSeconds_, which OffersEnable reads. That
 * field starts at 0, which keeps the offer off before the first of these calls.
 */
#include "monetisation/GameLimitedTimeOfferMgr.h"

#include <string>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

namespace {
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
    clock_.Count(eng::Time::deltaTime(), static_cast<float>(kStaySeconds));
    // Fractions of the passed time are dropped: 1799.5 s still leaves 1, while 1800 leaves 0 and
    // ends the offer.
    leftSeconds_ = kStaySeconds - EconomyMath::TruncToInt(OffersPassedTime());
}

float GameLimitedTimeOfferMgr::OffersPassedTime() const {
    return clock_.Seconds();
}

void GameLimitedTimeOfferMgr::SetOffersPassedTime(float value) {
    clock_.Set(value);
}

void GameLimitedTimeOfferMgr::SaveNow() {
    clock_.SaveNow();
}

bool GameLimitedTimeOfferMgr::OffersEnable() const {
    return leftSeconds_ >= 1 && RemoteConfigMgr::Instance().cfg_salePop_4in1_enable() && HasOffers();
}

bool GameLimitedTimeOfferMgr::HasOffers() const {
    // This list must match KnownBundle: a number missing there reads as 0 and would count as not
    // bought forever.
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
