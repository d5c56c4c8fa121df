#pragma once
// Fixes the drawing order of a nested canvas, or of the 3D renderers shown inside the UI.
#include "engine/core/Component.h"

class UIDepth : public eng::Behaviour {
public:
    int Order = 0;
    // A canvas of the UI (true) or 3D renderers (false).
    bool IsUI = false;

    void Awake() override;
};
