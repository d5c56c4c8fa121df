#pragma once
// A panel whose screen is not built yet: it shows an empty object under the canvas named after
// its tag, so the panel flow around it (show, stack, hide) already works.
#include "core/UIManager.h"
#include "engine/core/Log.h"

class PendingPanel : public UIBase {
public:
    void OnCreate(const std::string& UITag) override {
        tag_ = UITag;
        if (const UITagInfo* info = UITagType::Find(UITag)) PanelLayer = info->layer;
        eng::GameObject* canvas = UIManager::Canvas();
        ThisPanel = eng::GameObject::Create(UITag, canvas ? canvas->transform() : nullptr);
        eng::Log::Info("panel " + UITag + " is not built yet; showing a placeholder");
    }
};

// Registers a placeholder under that tag; each use says what is missing on the line above it.
#define CARLOT_PENDING_PANEL(Tag)                                                                  \
    namespace {                                                                                  \
    const bool kPending##Tag = (UIManager::RegisterPendingPanelClass(#Tag, [] {                          \
                                    return std::unique_ptr<UIBase>(std::make_unique<PendingPanel>()); \
                                }),                                                              \
                                true);                                                           \
    }
