// The physics layer's entries in the component registry, so scenes and templates can give objects
// their bodies and shapes (a park slot's trigger and its kinematic body, a road's end colliders).
// Constraints are written as their number (RigidbodyConstraints).
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

CARLOT_REGISTRATION {
    ComponentRegistry::Type<Rigidbody>("Rigidbody")
        .Field("enabled", &Rigidbody::enabled, &Rigidbody::SetEnabled)
        .Field("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Field("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Field("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Field("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    ComponentRegistry::Type<BoxCollider>("BoxCollider")
        .Field("enabled", &BoxCollider::enabled, &BoxCollider::SetEnabled)
        .Field("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetIsTrigger)
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize);
    ComponentRegistry::Type<SphereCollider>("SphereCollider")
        .Field("enabled", &SphereCollider::enabled, &SphereCollider::SetEnabled)
        .Field("isTrigger", &SphereCollider::isTrigger, &SphereCollider::SetIsTrigger)
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    ComponentRegistry::Type<CapsuleCollider>("CapsuleCollider")
        .Field("enabled", &CapsuleCollider::enabled, &CapsuleCollider::SetEnabled)
        .Field("isTrigger", &CapsuleCollider::isTrigger, &CapsuleCollider::SetIsTrigger)
        .Field("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace eng
