// The engine core's own entries in the component registry. Nothing else in this file is used, so
// it is also the check that the build keeps static registrations (see ComponentRegistry.h).
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace eng {

// Position, rotation and scale are part of every object's "transform" entry, not fields.
CARLOT_REGISTRATION {
    ComponentRegistry::TransformKind<Transform>("Transform");
    ComponentRegistry::Type<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Field("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Field("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Field("depth", &Camera::depth, &Camera::SetDepth)
        .Field("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Field("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
}

}  // namespace eng
