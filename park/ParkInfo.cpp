/*
 * Ties the shared park board to the normal mode by filling a policy with its settings and with
 * hooks into the store, missions, ads, guide and canvas. The three board classes hand their base
 * the function NormalParkBoard rather than a policy object, and the base calls it at each use, so
 * a hook replaced later takes effect. Beyond the shared behaviour, the slots here earn coins
 * through their own clock.
 */
#include "park/ParkInfo.h"

#include "core/CarsPrefabMgr.h"
#include "core/ToolManager.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsShowManager.h"
#include "park/CarsEquipMgr.h"
#include "park/GameGuideMgr.h"
#include "park/LazyPolicy.h"
#include "park/MergeInfoMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"

namespace {

// The tutorial step that waits for the first automatic merge.
constexpr int kGuideStepAutoMerge = 12;
// The mission counting every merge.
constexpr int kMergeMissionId = 1;

ParkBoardPolicy MakeNormalPolicy() {
    ParkBoardPolicy policy;
    ParkBoardConfig& config = policy.config;
    config.equipChannel = "EquipReflesh";
    config.binBeforeTarget = true;
    config.preTipBelowTopOnly = true;
    config.autoMergeAllPairs = false;

    ParkBoardHooks& hooks = policy.hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    hooks.loadModel = [](const std::string& cid, eng::Transform* slot) {
        return CarsPrefabMgr::Instance().LoadDragCarById(cid, slot);
    };
    hooks.equippedIdByLv = [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    // The slot's position is turned into a canvas position by the level controller, so without one
    // no label is shown.
    hooks.showLvUpTip = [](ParkSlot& slot, int lv) {
        PlayManager* play = PlayManager::Instance();
        if (!play) return;
        play->ShowLvUpTip(lv, play->ExchangeParkCarUIPosition(slot.ParkPosition()));
    };
    // Each merge advances two missions: one is told the level reached, the other counts one more
    // merge.
    hooks.afterMerge = [](ParkSlot&, int lv) {
        MissionMgr::Instance().UpdateMergeCarLvProgress(lv);
        MissionMgr::Instance().UpdateMissionProgress(kMergeMissionId, 1);
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowPopAdWithLoad();
    };
    // Even a requested merge is held back while one of these two panels is open.
    hooks.autoMergeWanted = [](const ParkBoard& board) {
        return board.EnableAutoMerge && !UIManager::IsUIActiveByTag("UINewCarUnlock") &&
               !UIManager::IsUIActiveByTag("UIAdsShowTip");
    };
    hooks.autoMergeDone = [] {
        GameGuideMgr& guide = GameGuideMgr::Instance();
        if (guide.GuideStep() == kGuideStepAutoMerge) guide.ShowGuide();
    };
    hooks.canvasPosition = [](const eng::Vector3& world) {
        eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(world);
        return eng::Vector3(p.x, p.y, 0.0f);
    };
    return policy;
}

}  // namespace

ParkBoardPolicy& NormalParkBoard() {
    return LazyPolicy<ParkBoardPolicy, &MakeNormalPolicy>();
}

ParkInfo::ParkInfo() : ParkSlot(&NormalParkBoard) {}

// The interval must be drawn before UpdateParkCoin first ticks the clock, or the slot would pay on
// its first earning frame.
void ParkInfo::Start() {
    ParkSlot::Start();
    CoinClock.DrawInterval();
}

// ParkUnit.ParkedCar is the record and ParkedCar() the model on the slot; both are needed, so a
// car that could not be shown earns nothing.
void ParkInfo::UpdateParkCoin() {
    // The record first: most slots hold no car; a slot that does not earn has nothing to tick.
    if (!(ParkUnit.ParkedCar && ParkUnit.CarLv >= 1 && ParkEnable() && ParkedCar())) return;
    CoinClock.Tick(true, eng::Time::deltaTime(), ParkPosition());
}

ParkCarDragCollider::ParkCarDragCollider() : ParkSlotDrag(&NormalParkBoard) {}

ParkManager::ParkManager() : ParkBoard(&NormalParkBoard) {}

CARLOT_REGISTRATION {
    RegisterParkBoardTypes<ParkInfo, ParkCarDragCollider, ParkManager>("ParkInfo", "ParkCarDragCollider",
                                                                       "ParkManager");
}
