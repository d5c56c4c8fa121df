/*
 * Sets up the shared car model grid for the normal park and runs the small information pop-up. The
 * grid, cell and panel classes only pass NormalCollection to their bases; stores, prices and side
 * effects come from that policy's hooks. UIInformation stands apart and accepts a close press only
 * after its entrance has finished.
 */
#include "park/UICollection.h"

#include <any>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/UIManager.h"
#include "engine/tween/Tweens.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/LazyPolicy.h"
#include "park/MergeInfoMgr.h"
#include "park/PopupKit.h"
#include "passmode/PMPlayMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"

namespace {

// The mission counting models bought in the collection.
constexpr int kUnlockMissionId = 7;

CollectionPolicy MakeNormalPolicy() {
    CollectionPolicy policy;
    // Matched to the config's fields by position, so the order matters. The 68 models in 4 colours
    // make 17 levels.
    policy.config = {"CarUnlockUnit", 68, 4, "H200", "H300", "", 60, true, false, "PlayerGem"};
    CollectionHooks& hooks = policy.hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    hooks.equip = []() -> CarsEquipStore& { return CarsEquipMgr::Instance(); };
    hooks.display = []() -> CarsDisplayStore& { return CarsDisplayMgr::Instance(); };
    hooks.shadow = [](int lv) { return CarsIconMgr::Instance().GetCarShadow(lv); };
    // The board of the scene that shows the normal park reloads the cars of that level.
    hooks.announceEquip = [](int lv) {
        // Each scene's board has its own message, sent only if that scene's manager exists.
        if (PlayManager::Instance()) MessageMgr::SendMessage("EquipReflesh", MessageKeyValue("CarLv", lv));
        if (PMPlayMgr::Instance())
            MessageMgr::SendMessage("PassModeEquipReflesh", MessageKeyValue("CarLv", lv));
    };
    hooks.afterUnlock = [] { MissionMgr::Instance().UpdateMissionProgress(kUnlockMissionId, 1); };
    hooks.onShortOfMoney = [] {
        // The collection and the main UI give way before the gem shop opens; the main UI is then
        // told by a key that carries no value.
        UIManager::HideUI(UITagType::UICollection);
        PopupKit::HideMainUI();
        UIManager::ShowUI(UITagType::UIGemShop);
        MessageMgr::SendMessage(UIManager::MainUI(), MessageKeyValue("GoToShop", std::any()));
    };
    hooks.onClose = [] {
        PopupKit::ShowMainUI();
        MessageMgr::SendMessage(UIManager::MainUI(), MessageKeyValue("UICollection", std::string("Hide")));
    };
    return policy;
}

}  // namespace

CollectionPolicy& NormalCollection() {
    return LazyPolicy<CollectionPolicy, &MakeNormalPolicy>();
}

CarUnlockUnit::CarUnlockUnit() : CollectionCell(&NormalCollection) {}

CarUnlockScrollContent::CarUnlockScrollContent() : CollectionGrid(&NormalCollection) {}

UICollection::UICollection() : CollectionPanel(&NormalCollection) {}

void UIInformation::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] {
        // Presses during the entrance are ignored.
        if (EnableColse) UIManager::HideUI(tag_);
    });
}

void UIInformation::OnFocused() {
    EnableColse = false;
    eng::Transform* root = PopupKit::TransformOf(*this, "Root");
    if (!root) {
        // Without a root no animation runs and no callback would come, so closing has to be
        // allowed at once.
        EnableColse = true;
    } else {
        // Stops an entrance left from an earlier showing before a new one starts on the same
        // object.
        eng::Tweens::Kill(root);
        PanelEntry::PopIn(root, [this] { EnableColse = true; });
    }
    PopupKit::Sound("Show");
}

void UIInformation::OnHide() {
    UIBase::OnHide();
    PopupKit::Sound("Hide");
}

CARLOT_REGISTRATION {
    CollectionCell::Register<CarUnlockUnit>("CarUnlockUnit");
    CollectionGrid::Register<CarUnlockScrollContent>("CarUnlockScrollContent");
}
CARLOT_REGISTER_PANEL(UICollection)
CARLOT_REGISTER_PANEL(UIInformation)
