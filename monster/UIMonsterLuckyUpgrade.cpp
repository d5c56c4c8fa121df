/*
 * Gives the shared lucky-upgrade panel the Monster offer and truck pictures, and adds the return
 * to the home panel after the shared closing and upgrade steps.
 */
#include "monster/UIMonsterLuckyUpgrade.h"

#include "core/CarsIconMgr.h"
#include "core/UIManager.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterLuckyUpgradeMgr.h"

LuckyUpgradeOffer* UIMonsterLuckyUpgrade::Offer() const {
    return MonsterLuckyUpgradeMgr::Instance();
}

std::string UIMonsterLuckyUpgrade::CarIconByLv(int lv) const {
    std::optional<std::string> id = MonsterCarsEquipMgr::Instance().GetEquippedIdByLv(lv);
    // A level with no equipped truck gives an empty icon name.
    return id ? CarsIconMgr::Instance().GetCarIcon("H400", *id, "MonsterCarIcons") : std::string();
}

void UIMonsterLuckyUpgrade::OnClose() {
    LuckyUpgradePanel::OnClose();
    UIManager::ShowUI(UITagType::UIMonsterPlay);
}

void UIMonsterLuckyUpgrade::OnGemsShort() {
    // This pop-up is hidden before the shared handling of missing gems runs.
    UIManager::HideUI(tag_);
    LuckyUpgradePanel::OnGemsShort();
}

void UIMonsterLuckyUpgrade::AfterUpgrade() {
    LuckyUpgradePanel::AfterUpgrade();
    UIManager::ShowUI(UITagType::UIMonsterPlay);
}

CARLOT_REGISTER_PANEL(UIMonsterLuckyUpgrade)
