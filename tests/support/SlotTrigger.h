#pragma once
// A park slot's trigger as the scenes lay it out: 3.5 x 1.2 x 5 with a kinematic body, so the
// triggers of neighbouring slots see each other while a car is dragged across.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

inline void AddSlotTrigger(eng::GameObject* go) {
    auto* trigger = go->AddComponent<eng::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({3.5f, 1.2f, 5.0f});
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}
