/*
 * Shows gem gains by taking a tip that is not InUsing from TipPool and starting it with Init.
 */
#include "core/GetedGemTipMgr.h"

#include "core/TipPool.h"
#include "engine/data/ComponentRegistry.h"

namespace {
eng::Ref<GetedGemTipMgr> gInstance;
}

GetedGemTipMgr* GetedGemTipMgr::Instance() {
    return gInstance.get();
}

void GetedGemTipMgr::Awake() {
    gInstance = this;
}

void GetedGemTipMgr::OnDestroy() {
    // If a second manager woke before this one ended, the entry is already its own and stays.
    if (gInstance.get() == this) gInstance.reset();
}

void GetedGemTipMgr::ShowTip(int gemCount) {
    TipPool::Take(Tips, TipPrefab, transform(), [](const GetedTip& tip) {
        return !tip.InUsing;
    })->Init(gemCount);
}

CARLOT_REGISTER_COMPONENT(GetedGemTipMgr, .Field("TipPrefab", &GetedGemTipMgr::TipPrefab))
