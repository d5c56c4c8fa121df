/*
 * Maps points between the world and the panel canvas by going through screen space, using the main
 * camera on the world side and the UI camera on the canvas side.
 */
#include "core/ToolManager.h"

#include "core/UIManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ToolManager& ToolManager::Instance() {
    return eng::Lazy<ToolManager>::Get();
}

eng::Vector2 ToolManager::WorldPosToRectPosition(const eng::Vector3& worldPos) const {
    eng::Camera* main = eng::Camera::main();
    eng::RectTransform* canvas = UIManager::CanvasRect();
    // Without a main camera or a canvas the answer is the zero vector, which a caller cannot tell
    // from a real hit on the origin.
    if (!main || !canvas) return {};
    eng::Vector3 screen = main->WorldToScreenPoint(worldPos);
    eng::Vector2 local;
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, {screen.x, screen.y},
                                                                  UIManager::UICamera(), local);
    return local;
}

eng::Vector3 ToolManager::UIToWordPosition(const eng::Vector2& uiPos, float zlen) const {
    eng::Camera* main = eng::Camera::main();
    eng::RectTransform* canvas = UIManager::CanvasRect();
    if (!main || !canvas) return {};
    eng::Vector3 world = canvas->TransformPoint({uiPos.x, uiPos.y, 0});
    eng::Vector2 screen = eng::RectTransformUtility::WorldToScreenPoint(UIManager::UICamera(), world);
    // The screen point has no depth of its own, so zlen supplies the distance from the camera.
    return main->ScreenToWorldPoint({screen.x, screen.y, zlen});
}
