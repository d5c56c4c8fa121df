#pragma once
// Converts places between the 3D world and the panel canvas, to put labels over cars.
#include "engine/core/Math.h"

class ToolManager {
public:
    static ToolManager& Instance();

    // PENDING: the canvas point over which the world position lies on screen (main camera, then
    // the UI camera into the canvas); the zero point until then
    eng::Vector2 WorldPosToRectPosition(const eng::Vector3& worldPos) const;
};
