#include "park/CameraDrag.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "park/ParkCarDrag.h"

namespace {
constexpr float kFollowShare = 0.2f;     // of the remaining way, each frame
constexpr float kPixelsToDepth = 0.05f;  // camera z per pixel of vertical drag
}  // namespace

void CameraDrag::Init(const eng::Vector3& position) {
    OriPosition = CurrentPosition = TargetPosition = position;
    inited_ = true;
}

void CameraDrag::Start() {
    // Until the camera rig frames the park, the camera rests where the scene put it.
    if (!inited_) Init(transform()->position());
}

void CameraDrag::Update() {
    ParkCarDrag* receiver = ParkCarDrag::Instance();
    if (!receiver || !receiver->Enable()) return;
    eng::Vector3 p = transform()->position();
    transform()->SetPosition(p + (TargetPosition - p) * kFollowShare);
}

void CameraDrag::OnBeginDrag(const eng::Vector2& screenPosition) {
    StartDragPosition = CurrentDragPosition = {screenPosition.x, screenPosition.y, 0.0f};
}

void CameraDrag::OnDrag(const eng::Vector2& screenPosition) {
    // The offset is taken from the previous event's pointer position.
    TargetPosition = {CurrentPosition.x, CurrentPosition.y,
                      CurrentPosition.z + (StartDragPosition.y - CurrentDragPosition.y) * kPixelsToDepth};
    CurrentDragPosition = {screenPosition.x, screenPosition.y, 0.0f};
    FixPosition();
}

void CameraDrag::OnEndDrag() {
    CurrentPosition = TargetPosition;
}

void CameraDrag::FixPosition() {
    if (TargetPosition.z > UpBoundary) {
        TargetPosition.z = UpBoundary;
    } else if (TargetPosition.z < DownBoundary) {
        TargetPosition.z = DownBoundary;
    } else {
        return;
    }
    // Re-anchored at the boundary, so dragging back moves the camera back at once.
    StartDragPosition = CurrentDragPosition;
    CurrentPosition = TargetPosition;
}

CARLOT_REGISTER_COMPONENT(CameraDrag, .Field("UpBoundary", &CameraDrag::UpBoundary)
                                          .Field("DownBoundary", &CameraDrag::DownBoundary))
