/*
 * Builds the policy that turns the shared park board into the Pass board and binds three component
 * types to it. Each type receives the address of PassParkBoard, so slots, drag colliders and
 * manager all reach the same configuration and hooks. Merges change the normal store, while car
 * models and level-up tips come from Pass classes.
 */
#include "passmode/PMParkInfo.h"

#include "core/ToolManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "park/AutoMergeMgr.h"
#include "park/AutoMergeStartBtn.h"
#include "park/CarsEquipMgr.h"
#include "park/LazyPolicy.h"
#include "park/LuckyUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMCarCreator.h"
#include "passmode/PMPlayMgr.h"
#include "road/MissionMgr.h"

namespace {

constexpr int kMergeMissionId = 1;

// Canvas positions are flat, so z is set to 0.
eng::Vector3 CanvasPosition(const eng::Vector3& world) {
    eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(world);
    return {p.x, p.y, 0.0f};
}

ParkBoardPolicy MakePassPolicy() {
    ParkBoardPolicy policy;
    ParkBoardConfig& config = policy.config;
    config.equipChannel = "PassModeEquipReflesh";
    config.binBeforeTarget = false;
    config.preTipBelowTopOnly = false;
    config.autoMergeAllPairs = true;
    config.autoMergeStartsBeforePop = true;

    ParkBoardHooks& hooks = policy.hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    hooks.loadModel = [](const std::string& cid, eng::Transform* slot) {
        return PMCarsPrefabMgr::Instance().LoadDragCarById(cid, slot);
    };
    hooks.equippedIdByLv = [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    // The slot's world position is converted to canvas space first, because the tip is drawn on
    // the home screen.
    hooks.showLvUpTip = [](ParkSlot& slot, int lv) {
        if (PMPlayMgr* play = PMPlayMgr::Instance())
            play->ShowLvUpTip(lv, play->ExchangeParkCarUIPosition(slot.ParkPosition()));
    };
    // Missions and the normal lucky upgrade, and no interstitial after a merge here.
    hooks.afterMerge = [](ParkSlot& slot, int lv) {
        // The level mission receives the level reached, while the merge mission counts one step
        // per merge.
        MissionMgr::Instance().UpdateMergeCarLvProgress(lv);
        MissionMgr::Instance().UpdateMissionProgress(kMergeMissionId, 1);
        slot.OfferLuckyUpgrade(LuckyUpgradeMgr::Instance(), lv);
    };
    // Either auto-merge source is enough, but only with the home screen on top. Another panel over
    // it makes the answer false even while auto-merge is enabled.
    hooks.autoMergeWanted = [](const ParkBoard&) {
        return UIManager::TopUI() == UITagType::UIPassModeStart &&
               (AutoMergeMgr::Instance().EnableAutoMerge() || AutoMergeStartBtn::StartAutoMergeCar());
    };
    hooks.canvasPosition = CanvasPosition;
    return policy;
}

}  // namespace

// Returns a reference, so a hook replaced through it takes effect for the slots, colliders and
// manager together.
ParkBoardPolicy& PassParkBoard() {
    return LazyPolicy<ParkBoardPolicy, &MakePassPolicy>();
}

PMParkInfo::PMParkInfo() : ParkSlot(&PassParkBoard) {}

PMParkCarDragCollider::PMParkCarDragCollider() : ParkSlotDrag(&PassParkBoard) {}

PMParkManager::PMParkManager() : ParkBoard(&PassParkBoard) {}

void PMParkManager::ShowAllExtraParks() {
    for (const auto& slot : ExtraParks)
        if (slot) slot->Show();
}

CARLOT_REGISTRATION {
    RegisterParkBoardTypes<PMParkInfo, PMParkCarDragCollider, PMParkManager>("PMParkInfo", "PMParkCarDragCollider",
                                                                           "PMParkManager");
}
