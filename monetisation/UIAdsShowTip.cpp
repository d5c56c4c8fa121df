/*
 * Counts physics steps from the moment of focus, then requests the ad and hides the panel, even
 * when there is no ad layer.
 */
#include "monetisation/UIAdsShowTip.h"

#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "monetisation/AdsShowManager.h"

void UIAdsShowTip::OnFocused() {
    TimeClock = 0;
}

void UIAdsShowTip::FixedUpdate() {
    TimeClock += eng::Time::fixedDeltaTime();
    if (TimeClock < kShowAfterSeconds) return;
    TimeClock = 0;
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowPopAdAct();
    UIManager::HideUI(tag_);
}

CARLOT_REGISTER_PANEL(UIAdsShowTip)
