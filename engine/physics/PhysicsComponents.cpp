// The physics components as templates name them.
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

// Ties the names used in templates to the getter and setter of each field. The strings are the
// contract with that data: a method can be renamed along with its pointer here, but changing a
// string breaks the templates that use the old one. The pointers name setters, not the members
// behind them, so whatever checks or world updates a setter makes belong there. isTrigger and
// center are listed for each of the three shapes, so a new field common to colliders needs a line
// in each.
CARLOT_REGISTRATION {
    ComponentRegistry::Type<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Field("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Field("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Field("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    ComponentRegistry::Type<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetIsTrigger)
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize);
    ComponentRegistry::Type<SphereCollider>("SphereCollider")
        .Field("isTrigger", &SphereCollider::isTrigger, &SphereCollider::SetIsTrigger)
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    ComponentRegistry::Type<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &CapsuleCollider::isTrigger, &CapsuleCollider::SetIsTrigger)
        .Field("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace eng
