/*
 * Runs the gem shop and the energy shop. Both store the resting place of their rows on creation,
 * and on each focus hide Close and the tip, then let ShopEntry::Play raise the rows and bring
 * those two back. Until Close shows, the back key is ignored. In the gem shop a video's reward
 * goes into the saved balance first; the Purchase message then starts the flight that counts the
 * shown number up to that balance.
 */
#include "monetisation/UIGemShop.h"

#include <algorithm>

#include "core/AnimationExtend.h"
#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UICurrencyInfo.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "monetisation/GemVideoChanceMgr.h"
#include "monetisation/PurchaseMgr.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/EconomyMath.h"
#include "park/PlayerEnergyMgr.h"
#include "park/PopupKit.h"

namespace {
PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

void CurrencyBarShown(bool shown) {
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) shown ? bar->Show() : bar->Hide();
}

eng::Vector3 LocalPosition(const UIBase& panel, const std::string& name) {
    eng::Transform* t = PopupKit::TransformOf(panel, name);
    return t ? t->localPosition() : eng::Vector3{};
}
}  // namespace

// The place is passed in rather than read from the rows, because a reopening in the middle of the
// rise would find them away from their resting point.
void ShopEntry::Play(UIBase& panel, const std::string& content, const eng::Vector3& place) {
    eng::Transform* rows = PopupKit::TransformOf(panel, content);
    eng::Transform* tip = PopupKit::TransformOf(panel, "PurchaseTextTip");
    // Tweens left from an earlier opening would pull against the new ones, and an old completion
    // could show Close too soon.
    if (rows) eng::Tweens::Kill(rows);
    if (tip) eng::Tweens::Kill(tip);
    // Runs only when the rows arrive, so the panel and the tip it captures have to live until
    // then.
    auto showRest = [&panel, tip] {
        PopupKit::SetShown(panel, "Close", true);
        PopupKit::SetShown(panel, "PurchaseTextTip", true);
        if (!tip) return;
        tip->SetLocalPosition({0, -50, 0});
        eng::Tweens::DOLocalMove(tip, {0, 0, 0}, 0.35f);
    };
    // Both shops hide Close before calling Play, so without rows it must still be shown here, or
    // neither the button nor the back key could close the panel.
    if (!rows) {
        showRest();
        return;
    }
    rows->SetLocalPosition(place - eng::Vector3{0, 100, 0});
    eng::Tweens::DOLocalMove(rows, place, 0.5f).OnComplete(showRest);
}

void UIGemShop::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    GemContentPosition = LocalPosition(*this, "GemContent");
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    if (eng::GameObject* video = Child("VideoBtn"))
        if (auto* ad = video->GetComponent<RewardAdBtnMgr>()) {
            ad->RewardDelegate = [this] { VideoReward(); };
            // No video is offered once today's chances are used up.
            ad->TryClickDelegate = [] { return GemVideoChanceMgr::Instance().GemVideoLeftChance() > 0; };
            ad->ClickDelegate = [] {};
            ad->ShowDelegate = [] {};
        }
}

void UIGemShop::ReceiveMessage() {
    ReceiveMsg("Purchase", [this](const MessageKeyValue& kv) {
        if (kv.key != "Gems") return;
        if (const int* n = kv.Get<int>()) FlyGems(*n);
    });
}

void UIGemShop::OnFocused() {
    ShowGem(Prefs().PlayerDiamond());
    // Hidden before Play, not after it: with no rows to move, Play shows both at once, and a later
    // hide would undo that.
    PopupKit::SetShown(*this, "PurchaseTextTip", false);
    PopupKit::SetShown(*this, "Close", false);
    ShopEntry::Play(*this, "GemContent", GemContentPosition);
    PopupKit::SetShown(*this, "NoAds", Prefs().AdsFree() != 1);
    ShopPanelKit::HideBanner();
    MusicManager::Instance().PlayShotMusic("OpenShop", 2.0f);
    CurrencyBarShown(false);
}

void UIGemShop::Update() {
    if (ShopPanelKit::BackPressed(tag_) && PopupKit::IsShown(*this, "Close")) {
        OnClose();
        return;
    }
    PopupKit::SetShown(*this, "NoAds", Prefs().AdsFree() != 1);
    GemVideoChanceMgr& chances = GemVideoChanceMgr::Instance();
    // A count below zero is shown as 0 and treated as used up.
    const int left = std::max(0, chances.GemVideoLeftChance());
    PopupKit::SetText(*this, "VideoChanceText", std::to_string(left));
    PopupKit::SetShown(*this, "VideoGemOff", left <= 0);
    PopupKit::SetShown(*this, "VideoGem", left > 0);
    PopupKit::SetText(*this, "VideoChanceRefleshTime", chances.LeftTimeStrFormat());
}

void UIGemShop::VideoReward() {
    GemVideoChanceMgr& chances = GemVideoChanceMgr::Instance();
    if (chances.GemVideoLeftChance() <= 0) return;  // a reward after the last chance pays nothing
    chances.SetGemVideoLeftChance(chances.GemVideoLeftChance() - 1);
    Prefs().SetPlayerDiamond(EconomyMath::Add(Prefs().PlayerDiamond(), 3));
    // Sent once the balance is raised, because FlyGems caps the shown number at the saved balance;
    // sent earlier, the count could stop short.
    MessageMgr::SendMessage("Purchase", MessageKeyValue("Gems", 3));
}

void UIGemShop::ShowGem(int gems) {
    CurrentShowGem = gems;
    PopupKit::SetText(*this, "GemText", std::to_string(gems));
}

void UIGemShop::FlyGems(int gems) {
    PurchasedGems = gems;
    // Every path from here has to lift the mask again: the flight's callback does so after 0.2 s,
    // and the branch for a missing flight does it directly.
    UIMaskManager::RequestMask();
    eng::GameObject* bg = Child("GemBG");
    VTransform to;
    if (bg) to.position = bg->transform()->position();
    // 100 gems count up by 4 and 60 by 2. Below 25 the division would give 0 and the number would
    // stand still, so the step is 1.
    const int step = gems < 25 ? 1 : gems / 25;
    AnimationBase* flight = AnimationExtend::PlayAni(
        Child("GemAni"), {}, to,
        [this] {
            // Sets the exact balance, which makes up for whatever the rounded steps left out.
            ShowGem(Prefs().PlayerDiamond());
            eng::Tweens::DelayedCall(0.2f, [] { UIMaskManager::CancelMask(); });
        },
        [this, step] {
            if (eng::Transform* b = PopupKit::TransformOf(*this, "GemBG")) {
                eng::Sequence pulse = eng::Tweens::NewSequence();
                pulse.Append(eng::Tweens::DOScale(b, 1.1f, 0.05f)).Append(eng::Tweens::DOScale(b, 1.0f, 0.05f));
            }
            // The cap keeps the running number from passing the real balance when the steps add up
            // to more than was bought.
            ShowGem(std::min(EconomyMath::Add(CurrentShowGem, step), Prefs().PlayerDiamond()));
        });
    if (!flight) {
        ShowGem(Prefs().PlayerDiamond());
        UIMaskManager::CancelMask();
    }
}

// Pairs with the HideBanner call in OnFocused.
void UIGemShop::OnHide() {
    UIBase::OnHide();
    ShopPanelKit::RestoreBanner();
}

void UIGemShop::OnClose() {
    UIManager::HideUI(tag_);
    PurchaseMgr::ShowMainUIWhenIdle(true);
}

CARLOT_REGISTER_PANEL(UIGemShop)

void UIEnergyShop::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    EnergyContentPosition = LocalPosition(*this, "EnergyContent");
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIEnergyShop::OnFocused() {
    CurrencyBarShown(false);
    PopupKit::SetText(*this, "CoinText", std::to_string(Prefs().PlayerCoin()));
    PopupKit::SetText(*this, "GemText", std::to_string(Prefs().PlayerDiamond()));
    PopupKit::SetShown(*this, "PurchaseTextTip", false);
    PopupKit::SetShown(*this, "Close", false);
    // Drawn once before the entry, so the rows rise with the current energy and not with the
    // values of the last opening.
    Reflesh();
    ShopEntry::Play(*this, "EnergyContent", EnergyContentPosition);
    MusicManager::Instance().PlayShotMusic("OpenShop", 2.0f);
    ShopPanelKit::HideBanner();
}

void UIEnergyShop::Update() {
    if (ShopPanelKit::BackPressed(tag_) && PopupKit::IsShown(*this, "Close")) {
        OnClose();
        return;
    }
    Reflesh();
}

// With 3 energy out of 5 the text reads "3/5", and the recovery part shows; at full energy that
// part is hidden.
void UIEnergyShop::Reflesh() {
    PlayerEnergyMgr& energy = PlayerEnergyMgr::Instance();
    PopupKit::SetShown(*this, "EnergyRecover", !energy.EnergyFull());
    PopupKit::SetText(*this, "RecoverTimeTip", GameTimeMgr::SecondToMinute(energy.EnergyRecoverLeftSeconds()));
    PopupKit::SetText(*this, "EnergyText",
                      std::to_string(Prefs().PlayerEnergy()) + "/" + std::to_string(energy.MaxEnergy()));
}

// The bar and banner hidden on focus come back here and not in OnClose, which leaves that method
// only the hiding to do.
void UIEnergyShop::OnHide() {
    UIBase::OnHide();
    CurrencyBarShown(true);
    ShopPanelKit::RestoreBanner();
}

void UIEnergyShop::OnClose() {
    UIManager::HideUI(tag_);
}

CARLOT_REGISTER_PANEL(UIEnergyShop)
