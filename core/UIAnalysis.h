#pragma once
// On every panel and list-item template: the child objects the code reaches by name.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UIAnalysis : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> Component;

    // Each listed child by its name, in list order. Two children of one name are a fault of the
    // template: the first is kept and the fault is logged.
    std::map<std::string, eng::Ref<eng::GameObject>> PanelAnalysis() const;
};

// Panels placed in a scene in advance, by object name, each used once.
class UIPrefabMgr : public eng::Behaviour {
public:
    static UIPrefabMgr* Instacne();
    std::map<std::string, eng::Ref<eng::GameObject>> PreLoadUIs;

    void Awake() override;
    void OnDestroy() override;
    // Takes the pre-placed object out of the map and activates it; a name not in the map is a
    // fault of the build.
    eng::GameObject* UseUIPrefabByTag(const std::string& uiTag);
    bool ContainUITag(const std::string& uiTag) const;
};
