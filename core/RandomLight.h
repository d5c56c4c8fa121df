#pragma once
// On the scene's main directional light holder: colours the light from the remote settings.
#include "engine/core/Component.h"

class RandomLight : public eng::Behaviour {
public:
    // PENDING: the light holder of the loaded scene; none until the light colouring is built
    static RandomLight* Instance() { return nullptr; }

    // PENDING: the remote light colour ("cfg_directionalLight") on the scene's main light
    void SetRemoteConfigColor() {}
};
