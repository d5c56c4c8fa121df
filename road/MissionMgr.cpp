#include "road/MissionMgr.h"

#include "engine/core/Singleton.h"

MissionMgr& MissionMgr::Instance() {
    return eng::Lazy<MissionMgr>::Get();
}

void MissionMgr::UpdateMissionProgress(MissionType, int) {}
