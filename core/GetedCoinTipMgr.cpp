/*
 * Shows coin gains by taking a tip that is not InUsing from TipPool and starting it with Init.
 */
#include "core/GetedCoinTipMgr.h"

#include "core/TipPool.h"
#include "engine/data/ComponentRegistry.h"

namespace {
eng::Ref<GetedCoinTipMgr> gInstance;
}

GetedCoinTipMgr* GetedCoinTipMgr::Instance() {
    return gInstance.get();
}

void GetedCoinTipMgr::Awake() {
    gInstance = this;
}

void GetedCoinTipMgr::OnDestroy() {
    // Another manager may have registered since; its entry must survive this one's end.
    if (gInstance.get() == this) gInstance.reset();
}

void GetedCoinTipMgr::ShowTip(int coinCount) {
    TipPool::Take(Tips, TipPrefab, transform(), [](const GetedTip& tip) {
        return !tip.InUsing;
    })->Init(coinCount);
}

CARLOT_REGISTER_COMPONENT(GetedCoinTipMgr, .Field("TipPrefab", &GetedCoinTipMgr::TipPrefab))
