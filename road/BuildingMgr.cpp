#include "road/BuildingMgr.h"

BuildingMgr* BuildingMgr::Instance() {
    return nullptr;
}

std::shared_ptr<const eng::Template> BuildingMgr::GetTreePrefab() {
    return nullptr;
}
