/*
 * Assembles a placeholder card from plain UI objects and handles its closing. OnCreate stores the
 * tag, builds the card and publishes it through ThisPanel and UIObjects. Update then compares that
 * tag with the top panel to decide whether the back key is meant for this one. The button and the
 * key both end in Close.
 */
#include "core/PendingPanel.h"

#include "core/UIEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

eng::GameObject* Box(const std::string& name, eng::Transform* parent, eng::Vector2 size, eng::Vector2 pos) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    go->SetLayer(5);
    auto* rt = static_cast<eng::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

void Label(eng::GameObject* go, const std::string& value, int size) {
    auto* text = go->AddComponent<eng::Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    // Text lets presses through, so a press on the "Close" caption reaches the button image behind
    // it.
    text->SetRaycastTarget(false);
}

}  // namespace

void PendingPanel::OnCreate(const std::string& UITag) {
    tag_ = UITag;
    // An unknown tag leaves PanelLayer at the value it already had.
    if (const UITagInfo* info = UITagType::Find(UITag)) PanelLayer = info->layer;
    eng::GameObject* canvas = UIManager::Canvas();
    eng::GameObject* panel = Box(UITag, canvas ? canvas->transform() : nullptr, {0, 0}, {0, 0});
    auto* rt = static_cast<eng::RectTransform*>(panel->transform());
    // Anchors in opposite corners together with the zero size from Box stretch the panel over its
    // whole parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // The dimmed backdrop takes every press, so nothing behind the card reacts.
    panel->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.63f});
    ThisPanel = panel;

    eng::GameObject* root = Box("Root", panel->transform(), {820, 520}, {0, 0});
    root->AddComponent<eng::Image>()->SetColor({0.17f, 0.23f, 0.33f, 1});
    Label(Box("Title", root->transform(), {760, 140}, {0, 120}), "Coming soon", 64);
    Label(Box("Info", root->transform(), {760, 100}, {0, 10}), "This screen is on its way.", 40);
    eng::GameObject* close = Box("Close", root->transform(), {320, 120}, {0, -160});
    close->AddComponent<eng::Image>()->SetColor({0.23f, 0.55f, 0.87f, 1});
    Label(Box("Label", close->transform(), {320, 120}, {0, 0}), "Close", 48);
    // The callback holds this, so the panel instance has to live as long as its button can be
    // pressed.
    UIEventManager::Get(close)->OnClick = [this](eng::GameObject*) { Close(); };
    UIObjects["Root"] = root;
    UIObjects["Close"] = close;
    eng::Log::Info("panel " + UITag + " is not built yet; showing a placeholder");
}

void PendingPanel::Update() {
    // One press closes one panel: the one below must not see the same key once it is on top.
    static int64_t handledFrame = -1;
    // The static initializer runs once, on the first Update, so the reset is registered a single
    // time for all placeholders. Without it, a mark from before a reset could equal a later frame
    // number and swallow a press.
    static const bool resetWithTheGame = (eng::Player::OnReset([] { handledFrame = -1; }), true);
    (void)resetWithTheGame;
    if (UIManager::TopUI() != tag_ || !eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    if (handledFrame == eng::Time::frameCount()) return;
    handledFrame = eng::Time::frameCount();
    Close();
}

void PendingPanel::Close() {
    // Hidden first, so that TopUI below tells what is left without this panel. The MainUI check
    // avoids showing a panel with an empty tag.
    UIManager::HideUI(tag_);
    // Whatever opened it may have hidden itself first; never leave an empty screen behind.
    if (UIManager::TopUI() == "None" && !UIManager::MainUI().empty()) UIManager::ShowUI(UIManager::MainUI());
}
