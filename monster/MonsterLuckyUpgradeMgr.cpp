#include "monster/MonsterLuckyUpgradeMgr.h"

#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"

namespace {
eng::Ref<MonsterLuckyUpgradeMgr> gInstance;
}

MonsterLuckyUpgradeMgr* MonsterLuckyUpgradeMgr::Instance() {
    return gInstance.get();
}

int MonsterLuckyUpgradeMgr::CurrentMaxLv() const {
    return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
}

void MonsterLuckyUpgradeMgr::Awake() {
    gInstance = this;
}

void MonsterLuckyUpgradeMgr::OnDestroy() {
    if (gInstance.get() == this) gInstance.reset();
}

void MonsterLuckyUpgradeMgr::ShowOfferPanel() {
    UIManager::HideUI(UITagType::UIMonsterPlay);
    UIManager::ShowUI(UITagType::UIMonsterLuckyUpgrade);
}

CARLOT_REGISTER_COMPONENT(MonsterLuckyUpgradeMgr)
