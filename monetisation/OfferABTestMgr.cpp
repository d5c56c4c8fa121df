/*
 * Holds one choice between two offers and routes ticking, the enabled check and the panel name by
 * it. Init must run first: it reads the remote flag once and sets up only the chosen manager.
 */
#include "monetisation/OfferABTestMgr.h"

#include <string>

#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/tween/Tweens.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/NoAdsMgr.h"

void OfferABTestMgr::Init() {
    Inited = true;
    cfg_salePop_4in1_enable = RemoteConfigMgr::Instance().cfg_salePop_4in1_enable();
    if (!cfg_salePop_4in1_enable)
        NoAdsMgr::Instance().Init();
    else
        GameLimitedTimeOfferMgr::Instance().Init();
}

void OfferABTestMgr::Update() {
    // Before Init the flag is still false, so without this check the no-ads manager would be
    // ticked unchosen.
    if (!Inited) return;
    if (cfg_salePop_4in1_enable)
        GameLimitedTimeOfferMgr::Instance().Update();
    else
        NoAdsMgr::Instance().Update();  // counts once per frame: the app tick asked already
}

bool OfferABTestMgr::OfferEnable() const {
    if (cfg_salePop_4in1_enable) return GameLimitedTimeOfferMgr::Instance().OffersEnable();
    return NoAdsMgr::Instance().NoadsOfferEnalbe();
}

void OfferABTestMgr::ShowOffer(float delay) {
    const std::string tag = cfg_salePop_4in1_enable ? "UILimitedTimeOffer" : "UILimitedNoads";
    if (delay <= 0) {
        UIManager::ShowUI(tag);
        return;
    }
    // The tag is captured by copy because the local is gone when the delay ends.
    eng::Tweens::DelayedCall(delay, [tag] { UIManager::ShowUI(tag); });
}
