#include "passmode/PMRoadMgr.h"

PMRoadMgr* PMRoadMgr::Instance() {
    return nullptr;
}

void PMRoadMgr::ResetRoads() {}
