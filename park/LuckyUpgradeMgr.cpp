/*
 * Decides after a merge whether to offer a jump to a higher level, and holds the offer until it is
 * taken. Update adds up the time since the last offer; ShowLuckyUpgrade checks the conditions,
 * stores the levels and the action, then opens the panel of the concrete mode.
 */
#include "park/LuckyUpgradeMgr.h"

#include <algorithm>

#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "park/MergeCarUpgradeMgr.h"

bool LuckyUpgradeOffer::LuckyUpgradeEnable() {
    return RemoteConfigMgr::Instance().LuckyUpgradeEnable() == 1;
}

float LuckyUpgradeOffer::LuckyUpgradeSpace() {
    return RemoteConfigMgr::Instance().LuckyUpgradeSpace();
}

int LuckyUpgradeOffer::LuckyUpgradeMaxLv() {
    return RemoteConfigMgr::Instance().LuckyUpgradeMaxLv();
}

void LuckyUpgradeOffer::ShowLuckyUpgrade(int carLv, UpgradeAction upgradeAct) {
    if (!LuckyUpgradeEnable()) return;
    const int maxLv = CurrentMaxLv();
    const int remoteMaxLv = LuckyUpgradeMaxLv();
    // PassedTime also starts at 0, so the first offer waits out the interval too. A refusal leaves
    // the timer and any earlier offer as they are.
    if (PassedTime < LuckyUpgradeSpace() || carLv >= maxLv || carLv >= remoteMaxLv) return;
    PassedTime = 0;
    CurrentCarLv = carLv;
    // With a best level of 12 and a remote maximum of 10, a level 7 car is offered level 10.
    NextCarLv = std::min(maxLv, remoteMaxLv);
    // The wrapper set below reads NextCarLv when it runs, not now, so Init must not come before
    // the action is run.
    UpgradeAct = nullptr;
    // An offer without an upgrade behind it holds nothing to pay for.
    if (upgradeAct) UpgradeAct = [this, act = std::move(upgradeAct)] { act(NextCarLv); };
    ShowOfferPanel();
}

void LuckyUpgradeOffer::Init() {
    PassedTime = 0;
    CurrentCarLv = -1;
    NextCarLv = -1;
    UpgradeAct = nullptr;
}

void LuckyUpgradeOffer::Update() {
    PassedTime += eng::Time::deltaTime();
}

int LuckyUpgradeMgr::CurrentMaxLv() const {
    return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
}

void LuckyUpgradeMgr::ShowOfferPanel() {
    UIManager::ShowUI(UITagType::UILuckyUpgrade);
}

CARLOT_REGISTER_COMPONENT(LuckyUpgradeMgr)
