/*
 * Finds the scene's main light: the one set through SetMain if its reference still yields a light,
 * even one that is disabled or not directional, otherwise the first enabled directional light on
 * an active object. The search runs again on each call, so nothing has to be updated when lights
 * change.
 */
#include "engine/media/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace eng {
namespace {
Ref<Light>& Chosen() {
    static Ref<Light> chosen;
    return chosen;
}
}  // namespace

Light::~Light() = default;

void Light::SetMain(Light* light) {
    Chosen() = light;
}

Light* Light::main() {
    if (Light* chosen = Chosen().get()) return chosen;
    for (GameObject* go : Player::Get().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (Light* l : go->GetComponents<Light>())
            if (l->enabled() && l->type == LightType::Directional) return l;
    }
    return nullptr;
}

}  // namespace eng
