/*
 * Builds a panel from its tag and gives it show, hide, message and child-lookup helpers. OnCreate
 * comes first: it sets ThisPanel and UIObjects, on which the other methods rely. Before that,
 * showing and hiding do nothing and Child finds no names.
 */
#include "core/UIBase.h"

#include "core/UIAnalysis.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"

void UIBase::OnCreate(const std::string& UITag) {
    tag_ = UITag;
    const UITagInfo* info = UITagType::Find(UITag);
    if (!info) throw BuildFault("\"" + UITag + "\" is not a panel tag");
    PanelLayer = info->layer;
    eng::GameObject* panel = nullptr;
    // An empty folder marks a panel that already stands in the scene, so it is taken from
    // UIPrefabMgr instead of being loaded.
    if (*info->folder == '\0') {
        UIPrefabMgr* pre = UIPrefabMgr::Instacne();
        if (!pre) throw BuildFault("panel \"" + UITag + "\" is pre-placed, but the scene has no UIPrefabMgr");
        panel = pre->UseUIPrefabByTag(UITag);
    } else {
        eng::GameObject* canvas = UIManager::Canvas();
        panel = UIManager::LoadTemplate(std::string(info->folder) + UITag, canvas ? canvas->transform() : nullptr);
    }
    ThisPanel = panel;
    // A panel without a UIAnalysis is accepted; UIObjects then stays empty and Child returns
    // nullptr.
    if (auto* analysis = panel->GetComponent<UIAnalysis>()) UIObjects = analysis->PanelAnalysis();
    // Comes last, so an override that registers handlers already has the panel and its named
    // children.
    ReceiveMessage();
}

void UIBase::OnShow() {
    if (ThisPanel) ThisPanel->SetActive(true);
}

void UIBase::OnHide() {
    if (ThisPanel) ThisPanel->SetActive(false);
}

void UIBase::OnDestroy() {
    if (ThisPanel) eng::Destroy(ThisPanel.get());
}

void UIBase::SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    MessageMgr::SendMessage(msgType, MessageKeyValue(msgKey, std::move(msgValue)));
}

void UIBase::ReceiveMsg(const std::string& msgType, const MsgHandler& handler) {
    MessageMgr::AddMsgListener(msgType, handler);
}

void UIBase::SetUILayer(int layer) {
    if (ThisPanel) ThisPanel->transform()->SetSiblingIndex(layer);
}

eng::GameObject* UIBase::Child(const std::string& name) const {
    auto it = UIObjects.find(name);
    if (it == UIObjects.end() || !it->second) {
        // insert reports true only for a name not yet in the set, which limits the log to one line
        // per name.
        if (missingReported_.insert(name).second)
            eng::Log::Error("panel \"" + tag_ + "\" has no child \"" + name + "\"");
        return nullptr;
    }
    return it->second.get();
}
