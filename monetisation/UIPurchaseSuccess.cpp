/*
 * Lists what a purchase granted, one row per message. OnFocused hides the rows and each
 * "PurchaseSuccess" message then brings one back, so the messages have to come after the panel is
 * opened. OK and the back key both hide the panel and show the home panel.
 */
#include "monetisation/UIPurchaseSuccess.h"

#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "monetisation/ShopPanelKit.h"
#include "park/PopupKit.h"

void UIPurchaseSuccess::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "OkBtn", [this] { OnOk(); });
}

void UIPurchaseSuccess::OnFocused() {
    // Messages only ever switch rows on, so without this the rows of an earlier purchase would
    // still be there.
    for (const char* row : {"CoinsTip", "NoadsTip", "EnergyTip", "SkipAdTicket"})
        PopupKit::SetShown(*this, row, false);
}

void UIPurchaseSuccess::ReceiveMessage() {
    ReceiveMsg("PurchaseSuccess", [this](const MessageKeyValue& kv) {
        // A message without an int counts as "0". The key picks the row and the wording:
        // EnergyDays with 3 gives "x3 Days", Noads passes no count, and an unknown key shows
        // nothing.
        const int* n = kv.Get<int>();
        const std::string count = n ? std::to_string(*n) : "0";
        if (kv.key == "Coins")
            ShowRow("CoinsTip", "x" + count);
        else if (kv.key == "SkipAdTicket")
            ShowRow("SkipAdTicket", "x" + count);
        else if (kv.key == "EnergyDays")
            ShowRow("EnergyTip", "x" + count + " Days");
        else if (kv.key == "Noads")
            ShowRow("NoadsTip", "");
    });
}

void UIPurchaseSuccess::ShowRow(const std::string& row, const std::string& count) {
    eng::GameObject* go = Child(row);
    if (!go) return;
    go->SetActive(true);
    // An empty count leaves the row's text as it stands, which is what the no-ads row relies on.
    if (!count.empty())
        if (eng::Transform* t = go->transform()->Find("Content/Count"))
            if (auto* text = t->gameObject()->GetComponent<eng::Text>()) text->SetText(count);
    if (eng::Transform* content = go->transform()->Find("Content")) {
        // The same row may be shown again within the half second of its tween; the old one is
        // stopped so the growth restarts from zero.
        eng::Tweens::Kill(content);
        content->SetLocalScale({0, 0, 0});
        eng::Tweens::DOScale(content, 1.0f, 0.5f);
    }
}

void UIPurchaseSuccess::Update() {
    if (ShopPanelKit::BackPressed(tag_)) OnOk();
}

void UIPurchaseSuccess::OnOk() {
    UIManager::HideUI(tag_);
    // The mode that was played when the purchase came: Monster and Pass scenes name their own.
    ShopPanelKit::ShowHomePanel();
    MusicManager::Instance().PlayShotMusic("Open");
}

CARLOT_REGISTER_PANEL(UIPurchaseSuccess)
