/*
 * Wires the shared unlock timer to the park store and, when there is one, to the board. The board
 * hooks test the controller because the timer also runs without its scene.
 */
#include "monster/MonsterParksUnlockMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterPlayMgr.h"

MonsterParksUnlockMgr& MonsterParksUnlockMgr::Instance() {
    return eng::Lazy<MonsterParksUnlockMgr>::Get();
}

MonsterParksUnlockMgr::MonsterParksUnlockMgr() : ParkUnlockTimer({"Monster_"}, MonsterHooks()) {}

ParkUnlockTimerHooks MonsterParksUnlockMgr::MonsterHooks() {
    ParkUnlockTimerHooks hooks;
    hooks.store = []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); };
    hooks.refreshBoard = [] {
        if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->RefleshPark();
    };
    // No controller gives an empty result. A controller without a board gives the zero vector
    // instead, so the two cases look different to the caller.
    hooks.parkUIPosition = [](const std::string& parkId,
                              const eng::Vector3& offset) -> std::optional<eng::Vector3> {
        if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) return play->GetParkUIPosition(parkId, offset);
        return std::nullopt;
    };
    return hooks;
}
