/*
 * Turns taps on the tab items into one selected tab and reports its type through OnTapClickAct.
 * Each item copies its layout values and x position into TapInfo on Awake; the bar hands every
 * item a callback that leads to OnTapClicked. That method moves the marker, updates the items and
 * separators, and tells the screen last. Init does the same without animating the icon, and the
 * bar's height is set again each frame.
 */
#include "park/UIGameTap.h"

#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"

// ---- one tab

void GameTapItem::Awake() {
    // The x position is read once here, so the marker goes to where the tab stood at Awake. Until
    // then TapInfo holds type None, and the bar's Init cannot match this item.
    TapInfo = {TapIndex, static_cast<GameTapType>(TapType), transform()->localPosition().x};
}

void GameTapItem::Start() {
    eng::Ref<GameTapItem> self(this);
    UIEventManager::Get(gameObject())->OnClick = [self](eng::GameObject*) {
        if (!self) return;
        if (self->OnClickedAct) self->OnClickedAct(self->TapInfo);
        // This plays even when the merge tab is already selected, since the check for a repeated
        // tap sits in the bar's OnTapClicked.
        if (self->TapInfo.TapType == GameTapType::MergeCar) MusicManager::Instance().PlayShotMusic("Open");
    };
}

void GameTapItem::Init(bool selected) {
    Selected = selected;
    if (TapTextObj) TapTextObj->SetActive(selected);
    if (!TapIconTrf) return;
    // A rise still running would go on moving the icon after it has been placed.
    eng::Tweens::Kill(TapIconTrf.get());
    TapIconTrf->SetLocalPosition({0, selected ? kSelectedIconY : 0.0f, 0});
}

void GameTapItem::OnSelected() {
    // Keeps a tab that is already up from starting its rise again.
    if (Selected) return;
    Selected = true;
    if (TapTextObj) TapTextObj->SetActive(true);
    if (TapIconTrf) eng::Tweens::DOLocalMoveY(TapIconTrf.get(), kSelectedIconY, kRiseTime);
}

// Drops the icon at once, ending any unfinished rise; only selecting is animated.
void GameTapItem::OnRelease() {
    Selected = false;
    if (TapIconTrf) {
        eng::Tweens::Kill(TapIconTrf.get());
        TapIconTrf->SetLocalPosition({0, 0, 0});
    }
    if (TapTextObj) TapTextObj->SetActive(false);
}

// ---- the bar

void UIGameTap::Awake() {
    // The callbacks hold a Ref and test it, so a tap that comes after the bar is gone does
    // nothing.
    eng::Ref<UIGameTap> self(this);
    for (const auto& item : TapItems)
        if (item)
            item->OnClickedAct = [self](const GameTapInfo& info) {
                if (self) self->OnTapClicked(info);
            };
}

void UIGameTap::OnEnable() {
    if (PlayTapHandTip) PlayTapHandTip->SetActive(false);
    Lift();
}

void UIGameTap::Update() {
    // The banner may be allowed or stopped while the bar is on screen, so the height is checked
    // every frame.
    Lift();
}

void UIGameTap::Lift() {
    if (!Root) return;
    AdsShowManager* ads = AdsShowManager::adsMgr;
    Root->SetLocalPosition({0, ads && ads->EnableShowBanner() ? kBannerLift : 0.0f, 0});
}

void UIGameTap::MarkerTo(float x) {
    if (!SelectedTipTrf) return;
    eng::Vector3 p = SelectedTipTrf->localPosition();
    SelectedTipTrf->SetLocalPosition({x, p.y, p.z});
}

void UIGameTap::Separators(int selectedIndex) {
    if (!TapLineContent) return;
    for (int i = 0; i < TapLineContent->childCount(); ++i)
        TapLineContent->GetChild(i)->gameObject()->SetActive(i != selectedIndex && i != selectedIndex + 1);
}

void UIGameTap::Init(GameTapType type) {
    CurTapType = type;
    int index = -1;
    for (const auto& item : TapItems) {
        if (!item) continue;
        // Compares types, not indices; the index of the matching item is used only for the
        // separators.
        const bool selected = item->TapInfo.TapType == type;
        item->Init(selected);
        if (!selected) continue;
        index = item->TapInfo.TapIndex;
        MarkerTo(item->TapXPosition());
    }
    Separators(index);
    if (OnTapClickAct) OnTapClickAct(type);
}

void UIGameTap::OnTapClicked(const GameTapInfo& info) {
    // A tap on the current tab changes nothing and is not reported, whereas Init reports in every
    // case.
    if (info.TapType == CurTapType) return;
    CurTapType = info.TapType;
    MarkerTo(info.TapXPosition);
    for (const auto& item : TapItems) {
        if (!item) continue;
        if (item->TapInfo.TapType == info.TapType)
            item->OnSelected();
        else
            item->OnRelease();
    }
    Separators(info.TapIndex);
    // Called last, so the screen's handler finds the marker, tabs and CurTapType already updated.
    if (OnTapClickAct) OnTapClickAct(info.TapType);
}

void UIGameTap::Show() {
    gameObject()->SetActive(true);
}

void UIGameTap::Hide() {
    gameObject()->SetActive(false);
}

bool UIGameTap::InShowing() const {
    return gameObject()->activeInHierarchy();
}

CARLOT_REGISTER_COMPONENT(GameTapItem, .Field("TapIndex", &GameTapItem::TapIndex)
                                           .Field("TapType", &GameTapItem::TapType)
                                           .Field("TapIconTrf", &GameTapItem::TapIconTrf)
                                           .Field("TapTextObj", &GameTapItem::TapTextObj))
CARLOT_REGISTER_COMPONENT(UIGameTap, .Field("Root", &UIGameTap::Root)
                                         .Field("TapItems", &UIGameTap::TapItems)
                                         .Field("SelectedTipTrf", &UIGameTap::SelectedTipTrf)
                                         .Field("TapLineContent", &UIGameTap::TapLineContent)
                                         .Field("PlayTapHandTip", &UIGameTap::PlayTapHandTip))
