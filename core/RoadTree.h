#pragma once
// The tree slots of a road piece, dressed again with random trees whenever the piece is built or
// recycled (RoadTree), and the marker of the trigger zones at the ends of a road piece, where
// traffic cars leave the road (EndCollider).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class RoadTree : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Transform>> TreeContents;

    void LoadTrees();
};

class EndCollider : public eng::Behaviour {};
