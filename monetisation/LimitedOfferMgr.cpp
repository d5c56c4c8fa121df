/*
 * Decides whether the premium bundles are still on offer, from their bought flags and the start
 * time LimitedShopBundle saves.
 */
#include "monetisation/LimitedOfferMgr.h"

#include "engine/core/Time.h"
#include "monetisation/LimitedShopBundle.h"
#include "park/EconomyMath.h"

int LimitedOfferMgr::LeftSeconds() const {
    // Before a start is saved the stamp reads as now, leaving the full 172800 s; after 48 hours
    // the result falls to 0 and below.
    return EconomyMath::ClampToInt(int64_t{OfferSeconds} -
                                   LimitedShopBundle::ElapsedSeconds(LimitedShopBundle::StartStamp()));
}

bool LimitedOfferMgr::OfferEnable() const {
    const bool bothBought =
        LimitedShopBundle::PurchasedBundle("Bundle_1_2") && LimitedShopBundle::PurchasedBundle("Bundle_2_2");
    return !bothBought && LeftSeconds() > 0;
}

bool LimitedOfferMgr::HasOffer_1() const {
    return !LimitedShopBundle::PurchasedBundle("Bundle_1_2") && LeftSeconds() > 0;
}

void LimitedOfferMgr::Update() {
    OfferWaitedTime += eng::Time::deltaTime();
}
