#pragma once
// The panel manager: creates panels on first show, stacks the shown ones by layer, tells them
// when they gain, regain and lose focus, and ticks the shown ones. A scene component of the first
// scene; its tables are static and live for the process.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

// A fault of the build (a panel without its class or template). A panel class that meets one while
// it is created is logged and not shown; everywhere else it is loud.
class BuildFault : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class UIManager : public eng::Behaviour {
public:
    // Editor settings, filled by the first scene.
    eng::Ref<eng::GameObject> TopRoot;
    bool MultiTouchEnabled = false;
    bool ShowPreUI = true;
    eng::Ref<eng::GameObject> Target2DCanvas;
    eng::Ref<eng::Camera> ShowCamera;

    static eng::GameObject* Canvas();
    static void SetCanvas(eng::GameObject* canvas);
    // The canvas's rectangle and the camera that renders it (nullptr for an overlay canvas).
    static eng::RectTransform* CanvasRect();
    static eng::Camera* UICamera();
    static void SetUICamera(eng::Camera* camera);

    static void ShowUI(const std::string& UITag);
    static void HideUI(const std::string& UITag);
    static void HideAll();
    static void DestroyUI(const std::string& UITag);
    static bool IsUIActiveByTag(const std::string& uiTag);
    static std::string TopUI();
    static const std::string& MainUI();
    static void SetMainUI(const std::string& tag);

    static const std::vector<std::string>& UITags();
    static const std::vector<std::string>& UIStack();
    // The panel object of a created tag, or nullptr.
    static UIBase* GetUI(const std::string& tag);
    template <class T>
    static T* Get(const std::string& tag) {
        return dynamic_cast<T*>(GetUI(tag));
    }

    // Panel classes by tag; each panel source registers its class.
    using Factory = std::function<std::unique_ptr<UIBase>()>;
    static void RegisterPanelClass(const std::string& tag, Factory factory);
    // A placeholder for a screen not built yet: never replaces a real panel class.
    static void RegisterPendingPanelClass(const std::string& tag, Factory factory);
    static bool HasPanelClass(const std::string& tag);
    // How a panel's template becomes live objects (the template module installs it).
    using TemplateLoader = std::function<eng::GameObject*(const std::string& path, eng::Transform* parent)>;
    static void SetTemplateLoader(TemplateLoader loader);
    static eng::GameObject* LoadTemplate(const std::string& path, eng::Transform* parent);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static void Restack(const std::string& tag);
};

// Registers a panel class under its own name: CARLOT_REGISTER_PANEL(UIStart)
#define CARLOT_REGISTER_PANEL(Class)                                                             \
    namespace {                                                                                \
    const bool kRegistered##Class = (UIManager::RegisterPanelClass(#Class, [] {                 \
                                         return std::unique_ptr<UIBase>(std::make_unique<Class>()); \
                                     }),                                                       \
                                     true);                                                    \
    }
