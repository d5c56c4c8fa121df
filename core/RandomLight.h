#pragma once
// On the scene's main directional light holder: colours the light from the remote settings, on its
// first frame and whenever a level controller asks again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/media/Light.h"

class RandomLight : public eng::Behaviour {
public:
    // The component of the loaded scene; null when none is loaded.
    static RandomLight* Instance() { return instance_.get(); }

    eng::Ref<eng::Light> TargetLight;  // set in the scene

    void Awake() override;
    void Start() override;

    // Remote "cfg_directionalLight" with "#" in front, when it reads as a hex colour; anything else
    // leaves the light as the scene set it.
    void SetRemoteConfigColor();
    void SetLight(const std::string& /*colorStr*/) {}

private:
    static inline eng::Ref<RandomLight> instance_;
};
