#include "monetisation/DailyRewardsMgr.h"

#include "engine/core/Singleton.h"

DailyRewardsMgr& DailyRewardsMgr::Instance() {
    return eng::Lazy<DailyRewardsMgr>::Get();
}

void DailyRewardsMgr::OnLoginInNewDay() {}
