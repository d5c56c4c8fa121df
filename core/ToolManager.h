#pragma once
// Screen and canvas conversions for labels placed over objects of the 3D scene.
#include "engine/core/Math.h"

class ToolManager {
public:
    // PENDING: the canvas point over which a world position lies (main camera, then the UI camera)
    static eng::Vector2 WorldPosToRectPosition(const eng::Vector3& /*worldPos*/) { return {}; }
};
