#pragma once
// The camera rig of the Pass scene: the park view with its pan before a run, then, from the
// moment the run's car is handed over, a follow behind it that eases out with the car's speed;
// the fog is kept ahead of the camera while it looks ahead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "road/CameraFollow.h"

class CameraDrag;
class PassCarMove;

class PMCamera : public eng::Behaviour {
public:
    static constexpr float kFollowShare = 0.1f;
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kFogAhead = 165.0f;
    static constexpr float kFogZ = 30.0f;

    static PMCamera* Instance() { return instance_.get(); }

    eng::Ref<::CameraDrag> DragInfo;
    eng::Ref<eng::Transform> CameraAngleTrf;
    eng::Ref<eng::Transform> CameraPositionTrf;
    eng::Ref<eng::Transform> FogTrf;
    eng::Ref<eng::Transform> FollowTarget;
    eng::Ref<PassCarMove> FollowTargetMoveInfo;
    float FixRate = 1.0f;
    CameraViewType ViewType = CameraViewType::LookForward;
    float SpeedRate = 1.0f;

    ::CameraDrag* DragHandle() const { return DragInfo.get(); }

    void InitState();
    void InitTarget(eng::Transform* trf);
    void OnStart(CameraViewType viewType);
    void FixCameraRate();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SetFogShown(bool shown);
    void FogAhead();
    static inline eng::Ref<PMCamera> instance_;
};
