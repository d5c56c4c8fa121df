/*
 * Widget helpers that the main screens share: each finds a child of the given screen by name and
 * shows, hides or animates it. They keep no state of their own; what outlasts a call lives in
 * tween and flight callbacks. FlyCoins is the longest path, from input mask through flight and
 * counter to the mask's release.
 */
#include "park/MainScreenParts.h"

#include "core/AnimationExtend.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "park/PanelParts.h"
#include "road/CarBoostMgr.h"

namespace MainScreenParts {
namespace {

constexpr float kPerfectDrop = 200.0f;
constexpr float kPerfectRise = 0.5f;
constexpr float kMaskAfterFlight = 0.2f;

// Null when either the child or its component is absent; the callers test for it.
UIMergeInfoTip* Labels(const UIBase& ui) {
    eng::GameObject* go = ui.Child("MergeInfoTip");
    return go ? go->GetComponent<UIMergeInfoTip>() : nullptr;
}

}  // namespace

void ShowBoostLook(const UIBase& ui, bool boost) {
    PanelParts::SetShown(ui.Child("BarBoost"), boost);
    PanelParts::SetShown(ui.Child("BarNormal"), !boost);
}

void ShowTapBoostTip(const UIBase& ui, bool shown) {
    eng::GameObject* go = ui.Child("TapBoostTip");
    auto* tip = go ? go->GetComponent<TapBoostTip>() : nullptr;
    if (!tip) return;
    if (shown)
        tip->ShowTip();
    else
        tip->HideTip();
}

void ShowPerfectTip(const UIBase& ui, const eng::Vector3& place) {
    eng::GameObject* tip = ui.Child("PerfectTip");
    if (!tip) return;
    tip->SetActive(true);
    eng::Transform* t = tip->transform();
    // Ends a rise still running from an earlier call, which would otherwise move the tip together
    // with the new one.
    eng::Tweens::Kill(t);
    t->SetLocalPosition(place + eng::Vector3{0, -kPerfectDrop, 0});
    // The callback holds a Ref and tests it, since the tip may be destroyed during the half second
    // of the rise.
    eng::Ref<eng::GameObject> ref(tip);
    eng::Tweens::DOLocalMove(t, place, kPerfectRise).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void ShowMergeLabels(const UIBase& ui, bool shown, const std::function<void()>& refresh) {
    UIMergeInfoTip* labels = Labels(ui);
    if (!labels) return;
    if (!shown) {
        labels->Hide();
        return;
    }
    labels->Show();
    // Runs after Show, so the labels are placed once they are visible; an empty function is
    // allowed.
    if (refresh) refresh();
}

void ShowCarLvTips(const UIBase& ui, const std::vector<CarLvTipInfo>& tips) {
    if (UIMergeInfoTip* labels = Labels(ui)) labels->ShowCarLvTips(tips);
}

void ShowLvUpTip(const UIBase& ui, int lv, const eng::Vector3& uiPos) {
    if (UIMergeInfoTip* labels = Labels(ui)) labels->ShowLvUpTip(lv, uiPos);
}

// The mask requested here is matched by one CancelMask, 0.2 s after the flight has ended.
void FlyCoins(const UIBase& ui, int coins) {
    UIMaskManager::RequestMask();
    VTransform to;
    // Without a counter the target keeps its default position and the flight is still tried.
    if (PlayerCoin* counter = PlayerCoin::Instance()) to.position = counter->CoinBGPosition();
    // The counter is looked up again in the callbacks, because the scene may have changed since
    // the flight began. The final figure is the stored coin total, not the amount that flew.
    auto ended = [] {
        if (PlayerCoin* c = PlayerCoin::Instance())
            c->CoinCompletedAct(PlayerPrefsManager::Instance().PlayerCoin());
        eng::Tweens::DelayedCall(kMaskAfterFlight, [] { UIMaskManager::CancelMask(); });
    };
    AnimationBase* flight = AnimationExtend::PlayAni(ui.Child("CoinAnimation"), {}, to, ended, [coins] {
        if (PlayerCoin* c = PlayerCoin::Instance()) c->GetCoinAct(coins);
    });
    // No flight means nobody will call ended, so it is run here; otherwise the input mask would
    // never be released.
    if (!flight) ended();
}

UIGameTap* TabBar(const UIBase& ui) {
    eng::GameObject* go = ui.Child("UIGameTap");
    return go ? go->GetComponent<UIGameTap>() : nullptr;
}

bool LeaveForTabPanel(const std::string& screenTag, GameTapType tab) {
    const char* panel = tab == GameTapType::Rank ? UITagType::UIRank
                        : tab == GameTapType::Shop ? UITagType::UIGemShop
                                                   : nullptr;
    // Other tabs have no panel here: nothing is hidden and the caller handles the tab itself.
    if (!panel) return false;
    UIManager::HideUI(screenTag);
    UIManager::ShowUI(panel);
    return true;
}

}  // namespace MainScreenParts
