#pragma once
// A panel whose screen is not built yet: a dimmed full-screen card under the canvas, named after
// its tag, that says so and has a Close button, so the panel flow around it (show, stack, hide)
// already works and the player always has a way back. Close and the back key hide it and bring
// back the mode's main panel when nothing else is left on screen.
#include <string>

#include "core/UIManager.h"

class PendingPanel : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void Update() override;

    void Close();

private:
    std::string tag_;
};

// Registers a placeholder under that tag; each use says what is missing on the line above it.
#define CARLOT_PENDING_PANEL(Tag)                                                                  \
    namespace {                                                                                  \
    const bool kPending##Tag = (UIManager::RegisterPendingPanelClass(#Tag, [] {                          \
                                    return std::unique_ptr<UIBase>(std::make_unique<PendingPanel>()); \
                                }),                                                              \
                                true);                                                           \
    }
