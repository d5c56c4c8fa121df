// The engine core's own entries in the component registry. Nothing else in this file is used, so
// it is also the check that the build keeps static registrations (see ComponentRegistry.h).
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace eng {

// Position, rotation and scale are part of every object's "transform" entry, not fields.
CARLOT_REGISTRATION {
    ComponentRegistry::TransformKind<Transform>("Transform");
}

}  // namespace eng
