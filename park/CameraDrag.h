#pragma once
// The player's drag of the camera over the park board.
#include "engine/core/Component.h"

class CameraDrag : public eng::Behaviour {
public:
    // PENDING: the park drag re-based on the camera rig's position
    void Init() {}
};
