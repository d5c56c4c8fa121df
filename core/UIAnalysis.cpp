/*
 * Gives code access to scene and template objects by name. UIAnalysis turns its listed children
 * into a map, while UIPrefabMgr collects its own direct children on Awake and hands each out once.
 */
#include "core/UIAnalysis.h"

#include "core/UIManager.h"
#include "engine/core/Log.h"

std::map<std::string, eng::Ref<eng::GameObject>> UIAnalysis::PanelAnalysis() const {
    std::map<std::string, eng::Ref<eng::GameObject>> map;
    for (const auto& child : Component) {
        if (!child) continue;
        // emplace leaves an existing entry alone, which is how the first child of a name wins.
        if (!map.emplace(child->name(), child).second)
            eng::Log::Error("template " + gameObject()->name() + " lists two children named \"" + child->name() + "\"");
    }
    return map;
}

namespace {
// A scene component: absent once its object is gone.
eng::Ref<UIPrefabMgr> gInstance;
}

UIPrefabMgr* UIPrefabMgr::Instacne() { return gInstance; }

void UIPrefabMgr::Awake() {
    gInstance = this;
    for (eng::Transform* child : transform()->children()) PreLoadUIs[child->gameObject()->name()] = child->gameObject();
}

void UIPrefabMgr::OnDestroy() {
    // A manager that has already been replaced must not clear its successor.
    if (gInstance.get() == this) gInstance.reset();
}

eng::GameObject* UIPrefabMgr::UseUIPrefabByTag(const std::string& uiTag) {
    auto it = PreLoadUIs.find(uiTag);
    if (it == PreLoadUIs.end() || !it->second) throw BuildFault("no pre-placed panel \"" + uiTag + "\" in the scene");
    // The pointer is read before the erase, which invalidates the iterator.
    eng::GameObject* go = it->second.get();
    PreLoadUIs.erase(it);
    go->SetActive(true);
    return go;
}

// Turns false once UseUIPrefabByTag has taken the panel.
bool UIPrefabMgr::ContainUITag(const std::string& uiTag) const { return PreLoadUIs.count(uiTag) > 0; }

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(UIAnalysis, .Field("Component", &UIAnalysis::Component))
CARLOT_REGISTER_COMPONENT(UIPrefabMgr)
