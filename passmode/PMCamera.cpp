/*
 * Moves the Pass camera between the park view and a follow behind the run's car. InitState resets
 * everything to the park view, InitTarget hands over the car and turns off the park's pan, and
 * OnStart picks the view and its pitch. FixedUpdate then closes a fixed share of the distance to a
 * goal behind the car at each step, and stands still once the car is broken or the view looks
 * back.
 */
#include "passmode/PMCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "park/CameraDrag.h"
#include "passmode/PMCarMove.h"
#include "road/StartQTE.h"

void PMCamera::Awake() {
    instance_ = this;
    // Must come before InitState, which uses FixRate for the camera's height.
    FixCameraRate();
    InitState();
}

void PMCamera::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void PMCamera::FixCameraRate() {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // Screens taller than 16:9 raise the camera: 1080 x 2400 gives 2.222 / 1.778 = 1.25, so the
    // park height of 25 becomes 31.25. Wider screens stay at 1.
    FixRate = w > 0 ? std::max(h / w / 1.7777778f, 1.0f) : 1.0f;
}

void PMCamera::SetFogShown(bool shown) {
    if (FogTrf) FogTrf->gameObject()->SetActive(shown);
}

void PMCamera::FogAhead() {
    if (!FogTrf) return;
    FogTrf->SetPosition({transform()->position().x - kFogAhead, FogTrf->position().y, kFogZ});
}

void PMCamera::InitState() {
    ViewType = CameraViewType::LookForward;
    transform()->SetPosition({0, 25.0f * FixRate, -12.0f});
    transform()->SetRotation(eng::Quaternion::identity());
    if (CameraAngleTrf) {
        // A turn still running from OnStart would overwrite the park pitch.
        eng::Tweens::Kill(CameraAngleTrf.get());
        CameraAngleTrf->SetLocalEulerAngles({55, 0, 0});
    }
    if (CameraPositionTrf) {
        CameraPositionTrf->SetLocalPosition(eng::Vector3::zero());
        CameraPositionTrf->SetLocalRotation(eng::Quaternion::identity());
    }
    FollowTarget.reset();
    FollowTargetMoveInfo.reset();
    if (DragInfo) DragInfo->Init(transform()->position());
    // The park's pan (and its drag receiver) belongs to the park view only.
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("ParkDragEvent");
    FogAhead();
    SetFogShown(false);
}

void PMCamera::InitTarget(eng::Transform* trf) {
    // Following a car, the park's pan must not pull the rig back over the park.
    if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
    FollowTarget = trf;
    // A target without a PassCarMove is still followed, as if standing.
    FollowTargetMoveInfo = trf ? trf->gameObject()->GetComponent<PassCarMove>() : nullptr;
}

void PMCamera::OnStart(CameraViewType viewType) {
    SpeedRate = 1;
    ViewType = viewType;
    if (viewType == CameraViewType::LookBack) {
        SetFogShown(false);
        return;
    }
    const bool ahead = viewType == CameraViewType::LookAhead;
    if (CameraAngleTrf) {
        eng::Tweens::Kill(CameraAngleTrf.get());
        eng::Tweens::DORotate(CameraAngleTrf.get(), {ahead ? 17.0f : 35.0f, 0, 0}, kTurnSeconds);
    }
    SetFogShown(ahead);
}

void PMCamera::FixedUpdate() {
    eng::Transform* target = FollowTarget.get();
    PassCarMove* mover = FollowTargetMoveInfo.get();
    if (!target || ViewType == CameraViewType::LookBack || (mover && mover->Broken)) return;
    const eng::Vector3 p = target->position();
    const eng::Vector3 f = target->forward();
    const bool moving = mover && mover->InMoving;
    // 1 at normal speed; a faster car pulls the goal farther back and up. At 1.2 the forward view
    // sits 18 behind and 12.6 up, before FixRate.
    const float g = mover ? mover->MoveSpeed / PassCarMove::NormalSpeed : 1.0f;
    eng::Transform* rig = transform();
    rig->SetForward(eng::Vector3::Slerp(rig->forward(), f, kFollowShare));
    eng::Vector3 goal;
    if (ViewType == CameraViewType::LookForward) {
        const float k = moving ? g : 1.0f;
        goal = p - f * (15.0f * k) + eng::Vector3(0, 10.5f * FixRate * k, 0);
    } else if (moving) {
        // The speed ratio is smoothed here as well: if g jumps from 1 to 2, SpeedRate goes 1.1,
        // then 1.19.
        SpeedRate += (g - SpeedRate) * kFollowShare;
        goal = p - f * (5.0f * SpeedRate) + eng::Vector3(0, 4.5f * FixRate * SpeedRate, 0);
    } else {
        goal = p - f * 5.0f + eng::Vector3(0, 4.5f * FixRate, 0);
    }
    rig->SetPosition(eng::Vector3::Slerp(rig->position(), goal, kFollowShare));
    // Comes after the rig has moved, so the fog is placed from its new x.
    if (ViewType == CameraViewType::LookAhead) FogAhead();
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PMCamera>("PMCamera")
        .Field("DragInfo", &PMCamera::DragInfo)
        .Field("CameraAngleTrf", &PMCamera::CameraAngleTrf)
        .Field("CameraPositionTrf", &PMCamera::CameraPositionTrf)
        .Field("FogTrf", &PMCamera::FogTrf);
}
