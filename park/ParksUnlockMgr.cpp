/*
 * Builds the normal park's unlock countdown on the shared timer base, which gets a config and
 * three hooks at construction. The hooks capture nothing and look up their target on each call, so
 * they follow whichever screen exists at that moment. PlayManager is asked first and PMPlayMgr
 * only when there is none; with neither, a refresh does nothing.
 */
#include "park/ParksUnlockMgr.h"

#include "engine/core/Singleton.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

ParksUnlockMgr& ParksUnlockMgr::Instance() {
    return eng::Lazy<ParksUnlockMgr>::Get();
}

ParksUnlockMgr::ParksUnlockMgr() : ParkUnlockTimer(NormalConfig(), NormalHooks()) {}

ParkUnlockTimerConfig ParksUnlockMgr::NormalConfig() {
    ParkUnlockTimerConfig config;
    config.keyPrefix = "";
    return config;
}

ParkUnlockTimerHooks ParksUnlockMgr::NormalHooks() {
    ParkUnlockTimerHooks hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    // The main scene's board, else the Pass home screen's.
    hooks.refreshBoard = [] {
        if (PlayManager* play = PlayManager::Instance()) {
            play->RefleshPark();
        } else if (PMPlayMgr* pass = PMPlayMgr::Instance()) {
            pass->RefleshPark();
        }
    };
    hooks.parkUIPosition = [](const std::string& parkId,
                              const eng::Vector3& offset) -> std::optional<eng::Vector3> {
        // An empty result tells the caller that neither screen exists to place anything on.
        if (PlayManager* play = PlayManager::Instance()) return play->GetParkUIPosition(parkId, offset);
        if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->GetParkUIPosition(parkId, offset);
        return std::nullopt;
    };
    return hooks;
}
