#include "monetisation/DailyDealMgr.h"

#include "engine/core/Singleton.h"

DailyDealMgr& DailyDealMgr::Instance() {
    return eng::Lazy<DailyDealMgr>::Get();
}

void DailyDealMgr::Reset() {}
