/*
 * Assembles one policy, made of settings and hooks, that turns the shared board into the Monster
 * board. The slots, the drag colliders and the board object hold no rules of their own: each
 * passes the same accessor to its base class. Through the hooks the shared code reaches the store,
 * the models, the tips and the automatic merge.
 */
#include "monster/MonsterParkInfo.h"

#include "core/ToolManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsShowManager.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterCarsPrefabMgr.h"
#include "monster/MonsterLuckyUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "park/AutoMergeMgr.h"
#include "park/AutoMergeStartBtn.h"
#include "park/LazyPolicy.h"

namespace {

// The conversion yields two coordinates; z is set to 0 so the point lies flat on the canvas.
eng::Vector3 CanvasPosition(const eng::Vector3& world) {
    eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(world);
    return {p.x, p.y, 0.0f};
}

// What the Monster board does differently from the normal one, in one place.
ParkBoardPolicy MakeMonsterPolicy() {
    ParkBoardPolicy policy;
    ParkBoardConfig& config = policy.config;
    config.equipChannel = "MonsterEquipReflesh";
    // A truck dropped on a slot goes there even over the armed bin.
    config.binBeforeTarget = false;
    config.preTipBelowTopOnly = true;
    config.autoMergeAllPairs = true;

    ParkBoardHooks& hooks = policy.hooks;
    hooks.store = []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); };
    hooks.loadModel = [](const std::string& cid, eng::Transform* slot) {
        return MonsterCarsPrefabMgr::Instance().LoadDragCarById(cid, slot);
    };
    hooks.equippedIdByLv = [](int lv) { return MonsterCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.showLvUpTip = [](ParkSlot& slot, int lv) {
        // The tip needs both a loaded controller and an anchor on the slot. If either is absent
        // the merge goes on without a tip.
        MonsterPlayMgr* play = MonsterPlayMgr::Instance();
        if (play && slot.ParkTipTrf) play->ShowLvUpTip(lv, CanvasPosition(slot.ParkTipTrf->position()));
    };
    // No missions in this mode: the lucky upgrade, then the merge interstitial whether or not an
    // upgrade was offered.
    hooks.afterMerge = [](ParkSlot& slot, int lv) {
        slot.OfferLuckyUpgrade(MonsterLuckyUpgradeMgr::Instance(), lv);
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowPopAdWithLoad();
    };
    // The home panel must be on top, and then either switch is enough. With the lucky-upgrade
    // panel open, for example, the first test fails and no automatic merge is wanted even if both
    // switches are on.
    hooks.autoMergeWanted = [](const ParkBoard&) {
        return UIManager::TopUI() == UITagType::UIMonsterPlay &&
               (AutoMergeMgr::Instance().EnableAutoMerge() || AutoMergeStartBtn::StartAutoMergeCar());
    };
    hooks.canvasPosition = CanvasPosition;
    return policy;
}

}  // namespace

// The constructors below receive this function, not a policy object, so all three types end up at
// the same lazily built policy. A hook replaced through the returned reference therefore takes
// effect for the slots, the drag and the board alike.
ParkBoardPolicy& MonsterParkBoard() {
    return LazyPolicy<ParkBoardPolicy, &MakeMonsterPolicy>();
}

MonsterParkInfo::MonsterParkInfo() : ParkSlot(&MonsterParkBoard) {}

MonsterParkCarDragCollider::MonsterParkCarDragCollider() : ParkSlotDrag(&MonsterParkBoard) {}

MonsterParkManager::MonsterParkManager() : ParkBoard(&MonsterParkBoard) {}

CARLOT_REGISTRATION {
    RegisterParkBoardTypes<MonsterParkInfo, MonsterParkCarDragCollider, MonsterParkManager>(
        "MonsterParkInfo", "MonsterParkCarDragCollider", "MonsterParkManager");
}
