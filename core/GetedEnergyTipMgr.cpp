/*
 * Shows energy gains by taking a tip that is not InUsing from TipPool and passing it the count and
 * delay.
 */
#include "core/GetedEnergyTipMgr.h"

#include "core/TipPool.h"
#include "engine/data/ComponentRegistry.h"

namespace {
eng::Ref<GetedEnergyTipMgr> gInstance;
}

GetedEnergyTipMgr* GetedEnergyTipMgr::Instance() {
    return gInstance.get();
}

void GetedEnergyTipMgr::Awake() {
    gInstance = this;
}

void GetedEnergyTipMgr::OnDestroy() {
    // Clears the entry only if it is still this manager, so a later one stays reachable.
    if (gInstance.get() == this) gInstance.reset();
}

void GetedEnergyTipMgr::ShowTip(int energyCount, float delay) {
    TipPool::Take(Tips, TipPrefab, transform(), [](const GetedTip& tip) {
        return !tip.InUsing;
    })->Init(energyCount, delay);
}

CARLOT_REGISTER_COMPONENT(GetedEnergyTipMgr, .Field("TipPrefab", &GetedEnergyTipMgr::TipPrefab))
