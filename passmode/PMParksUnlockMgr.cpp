/*
 * Joins the shared unlock timer to the normal park store, while redraws and position queries go to
 * the Pass board.
 */
#include "passmode/PMParksUnlockMgr.h"

#include "engine/core/Singleton.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMPlayMgr.h"

PMParksUnlockMgr& PMParksUnlockMgr::Instance() {
    return eng::Lazy<PMParksUnlockMgr>::Get();
}

PMParksUnlockMgr::PMParksUnlockMgr() : ParkUnlockTimer({""}, PassHooks()) {}

ParkUnlockTimerHooks PMParksUnlockMgr::PassHooks() {
    ParkUnlockTimerHooks hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    hooks.refreshBoard = [] {
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->RefleshPark();
    };
    // The empty result says that there is no play manager to ask, which a zero position could not
    // express.
    hooks.parkUIPosition = [](const std::string& parkId,
                              const eng::Vector3& offset) -> std::optional<eng::Vector3> {
        if (PMPlayMgr* play = PMPlayMgr::Instance()) return play->GetParkUIPosition(parkId, offset);
        return std::nullopt;
    };
    return hooks;
}
