#pragma once
// The camera rig of the main scene: it frames the park board, takes one of three driving views
// chosen before a level, and during a run follows the frontmost player car. The camera is a child
// of the rig; a fog object ahead of it hides the end of the road in the forward-looking views.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "park/CameraDrag.h"

enum class CameraViewType { LookForward = 0, LookBack = 1, LookAhead = 2 };

class CameraFollow : public eng::Behaviour {
public:
    static CameraFollow* Instance() { return instance_.get(); }

    std::vector<eng::Ref<eng::Transform>> FollowTargets;
    eng::Ref<eng::Transform> CurrentTarget;
    eng::Ref<eng::Transform> CameraTrf;
    eng::Ref<eng::Transform> FogTrf;
    eng::Ref<CameraDrag> DragInfo;
    float FixRate = 1;
    CameraViewType ViewType = CameraViewType::LookForward;

    // Park framing.
    void Init();
    void ChangeViewType(CameraViewType vt);
    void OnPlayQte();
    void OnPlay();
    void RegisteTarget(eng::Transform* trf);
    void ClearTargets() { FollowTargets.clear(); }
    void FixCameraRate();
    void SetCurrentTarget(eng::Transform* trf) { CurrentTarget = trf; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ApplyFraming();
    void PickTarget();
    void MoveFog(float z);

    static inline eng::Ref<CameraFollow> instance_;
};
