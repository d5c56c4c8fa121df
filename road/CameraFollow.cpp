/*
 * Places the camera rig for the park and for each driving view, then makes it trail the frontmost
 * registered car. Init and ChangeViewType set a still framing, OnPlay eases from it to the driving
 * angle, and FixedUpdate moves the rig once there is a target. Update picks that target again each
 * frame from FollowTargets, which is kept sorted front to back. Heights are multiplied by FixRate,
 * so it must be computed before the first framing, as Awake does.
 */
#include "road/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kFogAhead = 65;
constexpr float kFollowFraction = 0.1f;
}  // namespace

void CameraFollow::Awake() {
    instance_ = this;
    FixCameraRate();
}

void CameraFollow::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void CameraFollow::FixCameraRate() {
    float w = static_cast<float>(eng::Screen::width());
    float h = static_cast<float>(eng::Screen::height());
    // Compares the screen with a 16:9 portrait one and never goes below 1, so only taller screens
    // raise the camera. 1080 by 2400 gives 2400 / 1080 / 1.7777778 = 1.25, which turns a framing
    // height of 25 into 31.25. The width test avoids a division by zero.
    FixRate = w > 0 ? std::max(h / w / 1.7777778f, 1.0f) : 1.0f;
}

void CameraFollow::ApplyFraming() {
    eng::Transform* rig = transform();
    if (ViewType == CameraViewType::LookBack) {
        rig->SetPosition({0, FixRate * 20, 25});
        rig->SetLocalEulerAngles({-15, 0, 0});
        if (CameraTrf) {
            CameraTrf->SetLocalPosition({0, 6, 0});
            CameraTrf->SetLocalEulerAngles({40, 180, 0});
        }
        return;
    }
    rig->SetPosition({0, FixRate * 25, -12});
    rig->SetLocalEulerAngles({55, 0, 0});
    // Clears the offset and the half turn that an earlier LookBack framing left on the camera
    // child.
    if (CameraTrf) {
        CameraTrf->SetLocalPosition(eng::Vector3::zero());
        CameraTrf->SetLocalEulerAngles(eng::Vector3::zero());
    }
}

void CameraFollow::MoveFog(float z) {
    if (!FogTrf) return;
    eng::Vector3 p = FogTrf->position();
    FogTrf->SetPosition({p.x, p.y, z + kFogAhead});
}

// The framing comes first because both the drag control and the fog start from the rig's new
// position: the rig stands at z = -12, so the fog goes to -12 + 65 = 53. Dropping the targets
// keeps FixedUpdate from pulling the rig out of the park framing.
void CameraFollow::Init() {
    ViewType = CameraViewType::LookForward;
    ApplyFraming();
    CurrentTarget.reset();
    if (DragInfo) DragInfo->Init(transform()->position());
    FollowTargets.clear();
    MoveFog(transform()->position().z);
}

void CameraFollow::ChangeViewType(CameraViewType vt) {
    ViewType = vt;
    ApplyFraming();
}

void CameraFollow::OnPlayQte() {
    if (ViewType == CameraViewType::LookBack && CameraTrf)
        eng::Tweens::DOLocalMove(CameraTrf.get(), {0, 6, 6}, 0.5f);
}

// Call it after the view has been chosen, since the tweens start from the pose that ApplyFraming
// set. Only LookAhead turns the fog on, and FixedUpdate moves the fog only in that view.
void CameraFollow::OnPlay() {
    auto still = [this] {
        if (!CameraTrf) return;
        CameraTrf->SetLocalPosition(eng::Vector3::zero());
        CameraTrf->SetLocalEulerAngles(eng::Vector3::zero());
    };
    auto fog = [this](bool shown) {
        if (FogTrf) FogTrf->gameObject()->SetActive(shown);
    };
    switch (ViewType) {
        case CameraViewType::LookForward:
            eng::Tweens::DOLocalRotate(transform(), {42.5f, 0, 0}, 0.5f);
            still();
            fog(false);
            break;
        case CameraViewType::LookAhead:
            eng::Tweens::DOLocalRotate(transform(), {17.5f, 0, 0}, 0.65f);
            still();
            fog(true);
            break;
        case CameraViewType::LookBack:
            // The rig's tilt and the camera's offset are eased away, but the camera keeps its
            // local angles of 40 and 180 degrees, which are what make it look back at the cars.
            eng::Tweens::DOLocalRotate(transform(), eng::Vector3::zero(), 0.5f);
            if (CameraTrf) eng::Tweens::DOLocalMove(CameraTrf.get(), eng::Vector3::zero(), 0.5f);
            fog(false);
            break;
    }
}

void CameraFollow::RegisteTarget(eng::Transform* trf) {
    if (!trf) return;
    FollowTargets.emplace_back(trf);
    PickTarget();
}

// Drops destroyed targets, then leaves the car with the largest z first in the list and makes it
// the current target. As this runs every Update, a target set through SetCurrentTarget lasts only
// until the next one, and after ClearTargets the old target goes away here.
void CameraFollow::PickTarget() {
    std::erase_if(FollowTargets, [](const eng::Ref<eng::Transform>& t) { return !t; });
    if (FollowTargets.empty()) {
        CurrentTarget.reset();
        return;
    }
    // Most frames the cars keep their order: then the list stays as it is (a stable sort of it
    // would not move anything).
    bool inOrder = true;
    float lastZ = FollowTargets.front()->position().z;
    for (size_t i = 1; i < FollowTargets.size() && inOrder; ++i) {
        float z = FollowTargets[i]->position().z;
        // Only a car that is further ahead than the one before it breaks the order; equal z does
        // not. With z values 30, 20, 25 the last pair fails (25 > 20), and the sort below gives
        // 30, 25, 20.
        inOrder = !(z > lastZ);
        lastZ = z;
    }
    if (inOrder) {
        if (CurrentTarget.get() != FollowTargets.front().get()) CurrentTarget = FollowTargets.front();
        return;
    }
    // Each target's z is read once: a world position walks up the target's parents.
    std::vector<std::pair<float, eng::Ref<eng::Transform>>> byZ;
    byZ.reserve(FollowTargets.size());
    for (const auto& t : FollowTargets)
        byZ.emplace_back(t->position().z, t);
    // Stability matters for cars that are level: they keep their earlier order, so the camera does
    // not switch between them.
    std::stable_sort(byZ.begin(), byZ.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < byZ.size(); ++i)
        FollowTargets[i] = byZ[i].second;
    CurrentTarget = FollowTargets.front();
}

void CameraFollow::Update() {
    PickTarget();
}

// Each physics step covers a tenth of the remaining way, so the rig eases towards the car instead
// of sticking to it. The goal lies behind the car in the forward views (z - 20 or z - 18) and 35
// ahead of it in LookBack, where the camera faces the other way.
void CameraFollow::FixedUpdate() {
    eng::Transform* target = CurrentTarget.get();
    if (!target) return;
    eng::Transform* rig = transform();
    eng::Vector3 r = rig->position();
    float z = target->position().z;
    switch (ViewType) {
        case CameraViewType::LookForward:
            rig->SetPosition(eng::Vector3::Slerp(r, {r.x, FixRate * 18.5f, z - 20}, kFollowFraction));
            if (CameraTrf) {
                CameraTrf->SetLocalEulerAngles(eng::Vector3::zero());
                CameraTrf->SetLocalPosition(eng::Vector3::zero());
            }
            break;
        // The camera child is not reset here as it is in the other views: OnPlay and OnPlayQte
        // tween its position, and a reset would cancel that movement and the half turn.
        case CameraViewType::LookBack:
            rig->SetPosition(eng::Vector3::Slerp(r, {r.x, FixRate * 20, z + 35}, kFollowFraction));
            break;
        case CameraViewType::LookAhead:
            rig->SetPosition(eng::Vector3::Slerp(r, {r.x, FixRate * 11.5f, z - 18}, kFollowFraction));
            if (CameraTrf) {
                CameraTrf->SetLocalEulerAngles(eng::Vector3::zero());
                CameraTrf->SetLocalPosition(eng::Vector3::zero());
            }
            // r was read before the rig moved, so the fog is placed 65 ahead of where the rig
            // stood at the start of this step.
            MoveFog(r.z);
            break;
    }
}

CARLOT_REGISTER_COMPONENT(CameraFollow, .Field("CameraTrf", &CameraFollow::CameraTrf)
                                            .Field("FogTrf", &CameraFollow::FogTrf)
                                            .Field("DragInfo", &CameraFollow::DragInfo)
                                            .Field("ViewType", &CameraFollow::ViewType))
