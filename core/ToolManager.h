#pragma once
// Converts places between the 3D world and the panel canvas, to put labels over cars.
#include "engine/core/Math.h"

class ToolManager {
public:
    static ToolManager& Instance();

    // The point of the canvas rectangle (its own local space) over which the world position lies
    // on screen: through the main camera to the screen, then through the UI camera into the canvas.
    eng::Vector2 WorldPosToRectPosition(const eng::Vector3& worldPos) const;
    // A canvas position back into the world, zlen in front of the main camera.
    eng::Vector3 UIToWordPosition(const eng::Vector2& uiPos, float zlen) const;
};
