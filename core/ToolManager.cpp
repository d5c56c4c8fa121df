#include "core/ToolManager.h"

#include "engine/core/Singleton.h"

ToolManager& ToolManager::Instance() {
    return eng::Lazy<ToolManager>::Get();
}

eng::Vector2 ToolManager::WorldPosToRectPosition(const eng::Vector3& /*worldPos*/) const {
    return {};
}
