#pragma once
// The road builder's building and tree models.
#include <memory>

#include "engine/data/Templates.h"

class BuildingMgr {
public:
    // PENDING: the road builder of the scene; none until the road exists
    static BuildingMgr* Instance();
    // PENDING: one tree model chosen at random; none until the road's tree models exist
    std::shared_ptr<const eng::Template> GetTreePrefab();
};
