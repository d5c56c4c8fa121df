#include "monetisation/PurchaseMgr.h"

#include "engine/core/Singleton.h"

PurchaseMgr& PurchaseMgr::Instance() {
    return eng::Lazy<PurchaseMgr>::Get();
}

void PurchaseMgr::EnableIap() {}
