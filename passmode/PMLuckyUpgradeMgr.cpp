#include "passmode/PMLuckyUpgradeMgr.h"

#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "passmode/PMMergeCarUpgradeMgr.h"

int PMLuckyUpgradeMgr::CurrentMaxLv() const {
    return PMMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
}

void PMLuckyUpgradeMgr::Awake() {
    SceneLuckyUpgrade::Awake();
    Init();
}

void PMLuckyUpgradeMgr::ShowOfferPanel() {
    UIManager::HideUI(UITagType::UIPassModeStart);
    UIManager::ShowUI(UITagType::UILuckyUpgrade);
}

// Known by name so a scene may place it; none does.
CARLOT_REGISTER_COMPONENT(PMLuckyUpgradeMgr)
