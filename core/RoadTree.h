#pragma once
// The tree slots of a road segment, dressed with new trees whenever the segment is built or moved
// ahead.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RoadTree : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> TreeContents;

    // One new random tree in every slot; a slot's old tree goes.
    void LoadTrees();
};
