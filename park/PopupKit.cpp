/*
 * Gives pop-up panels short calls that find a child by name and act on it. Each call looks the
 * child up afresh and keeps no pointer, and a missing child makes setters do nothing and getters
 * return nullptr or false. Panels can therefore share code although their layouts differ.
 */
#include "park/PopupKit.h"

#include <cmath>

#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "monetisation/AdsShowManager.h"

namespace PopupKit {

eng::Text* Label(const UIBase& ui, const std::string& name) {
    eng::GameObject* child = ui.Child(name);
    if (!child) return nullptr;
    // A label on the child itself wins over one deeper down, so a button's own text is not
    // mistaken for a nested one.
    if (auto* text = child->GetComponent<eng::Text>()) return text;
    return child->GetComponentInChildren<eng::Text>(true);
}

void SetText(const UIBase& ui, const std::string& name, const std::string& text) {
    if (eng::Text* label = Label(ui, name)) label->SetText(text);
}

eng::Image* Picture(const UIBase& ui, const std::string& name) {
    eng::GameObject* child = ui.Child(name);
    return child ? child->GetComponent<eng::Image>() : nullptr;
}

eng::Transform* TransformOf(const UIBase& ui, const std::string& name) {
    eng::GameObject* child = ui.Child(name);
    return child ? child->transform() : nullptr;
}

void SetShown(const UIBase& ui, const std::string& name, bool shown) {
    if (eng::GameObject* child = ui.Child(name)) child->SetActive(shown);
}

bool IsShown(const UIBase& ui, const std::string& name) {
    eng::GameObject* child = ui.Child(name);
    return child && child->activeSelf();
}

void OnClick(const UIBase& ui, const std::string& name, std::function<void()> act) {
    eng::GameObject* child = ui.Child(name);
    if (!child) return;
    // The handler owns its copy of act, but whatever act captured must still exist when the click
    // comes.
    UIEventManager::Get(child)->OnClick = [act = std::move(act)](eng::GameObject*) { act(); };
}

void Sound(const std::string& clip) {
    MusicManager::Instance().PlayShotMusic(clip);
}

void RequestInterstitial() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

void ShowMainUI() {
    if (!UIManager::MainUI().empty()) UIManager::ShowUI(UIManager::MainUI());
}

void HideMainUI() {
    if (!UIManager::MainUI().empty()) UIManager::HideUI(UIManager::MainUI());
}

std::string Percent(float share) {
    // The fraction is cut, not rounded: 0.125 gives 12.5 and is written "+12%".
    return "+" + std::to_string(static_cast<int>(std::trunc(100.0f * share))) + "%";
}

}  // namespace PopupKit
