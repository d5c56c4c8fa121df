#pragma once
// The park camera's pan: a vertical drag on the park moves the camera along the board's depth
// (z), between the scene's two boundaries; the camera eases 20 % of the way each frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraDrag : public eng::Behaviour {
public:
    // Scene values: the highest and lowest z the camera may take.
    float UpBoundary = 0;
    float DownBoundary = 0;

    eng::Vector3 OriPosition;
    eng::Vector3 CurrentPosition;
    eng::Vector3 TargetPosition;
    eng::Vector3 StartDragPosition;
    eng::Vector3 CurrentDragPosition;
    bool EnableUpdate = false;  // never used

    // The camera rig hands over the park framing.
    void Init(const eng::Vector3& position);
    void OnBeginDrag(const eng::Vector2& screenPosition);
    void OnDrag(const eng::Vector2& screenPosition);
    void OnEndDrag();
    // The boundary clamp and re-anchoring on their own.
    void FixPosition();

    void Start() override;
    void Update() override;

private:
    bool inited_ = false;
};
