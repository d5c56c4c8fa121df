#pragma once
// The base of every screen and pop-up. A panel is a plain object created from its tag on first
// show; its template is instantiated under the shared canvas and kept for the rest of the process.
#include <any>
#include <map>
#include <set>
#include <string>

#include "core/MessageMgr.h"
#include "core/UITagType.h"
#include "engine/core/GameObject.h"

class UIBase {
public:
    virtual ~UIBase() = default;

    eng::Ref<eng::GameObject> ThisPanel;
    UILayer PanelLayer = UILayer::Low;
    // Named children of the template, from its UIAnalysis.
    std::map<std::string, eng::Ref<eng::GameObject>> UIObjects;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    // Loads the template of the tag, places it under the canvas, fills UIObjects, then registers
    // the panel's messages. Panels extend it to bind their named children.
    virtual void OnCreate(const std::string& UITag);
    virtual void OnShow();
    virtual void OnFocused() {}
    virtual void OnRefocused() {}
    virtual void OnLostFocus() {}
    virtual void OnHide();
    virtual void OnDestroy();

    void SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue);
    void ReceiveMsg(const std::string& msgType, const MsgHandler& handler);
    // Draw position among the canvas's children.
    void SetUILayer(int layer);

    // A named child of the template, or nullptr (with a log line naming the panel and child).
    eng::GameObject* Child(const std::string& name) const;

protected:
    virtual void ReceiveMessage() {}
    std::string tag_;

private:
    // Children found missing so far: panels look theirs up every frame, so each is reported once.
    mutable std::set<std::string> missingReported_;
};
