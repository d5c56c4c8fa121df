/*
 * Runs two gem pop-ups. The reward tip announces gems that are already in the saved balance: its
 * Count message sets the currency bar back to the balance before them, Claim lets the bar catch
 * up, and ClaimByVideo credits the same amount once more. The bar's own refresh is off from that
 * message until the tip hides. The more-gems pop-up chooses its tip by whether the player has
 * bought before and announces the gems a purchase message brings.
 */
#include "monetisation/UIGemRewardTip.h"

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UICurrencyInfo.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "monetisation/PurchaseMgr.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/EconomyMath.h"
#include "park/PopupKit.h"

namespace {
PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}
}  // namespace

void UIGemRewardTip::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    // Close and ClaimBtn do the same: the gems are already credited, so closing gives up only the
    // video's doubling.
    PopupKit::OnClick(*this, "Close", [this] { Claim(); });
    PopupKit::OnClick(*this, "ClaimBtn", [this] { Claim(); });
    if (eng::GameObject* video = Child("ClaimByVideo"))
        if (auto* ad = video->GetComponent<RewardBase>()) ad->RewardDelegate = [this] { ClaimByVideo(); };
}

void UIGemRewardTip::ReceiveMessage() {
    ReceiveMsg("GemRewardTip", [this](const MessageKeyValue& kv) {
        if (kv.key == "Count") {
            const int* n = kv.Get<int>();
            if (!n) return;
            GemCount = *n;
            PopupKit::SetText(*this, "GemText", "\u00d7" + std::to_string(GemCount));
            if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) {
                // The bar's own refresh has to be off before the lower number is set, or it could
                // overwrite it.
                bar->GemAutoRefleshEnable = false;
                bar->Show();
                // With a balance of 120 and a Count of 20 the bar reads 100 until the claim sets
                // it to 120. Widening before the minus keeps the negation from overflowing.
                bar->SetGem(EconomyMath::Add(Prefs().PlayerDiamond(), -int64_t{GemCount}));
            }
        } else if (kv.key == "HideCurrencyWithSelf") {
            if (const bool* b = kv.Get<bool>()) HideCurrencyWithSelf = *b;
        }
    });
}

void UIGemRewardTip::OnFocused() {
    // Cleared on each focus, so a panel that is opened again can double its new payout.
    claimedByVideo_ = false;
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) {
        eng::Tweens::Kill(root);
        root->SetLocalScale({0, 0, 0});
        eng::Sequence pop = eng::Tweens::NewSequence();
        pop.Append(eng::Tweens::DOScale(root, 1.15f, 0.35f)).Append(eng::Tweens::DOScale(root, 1.0f, 0.15f));
    }
    // Back to the default for each opening; a HideCurrencyWithSelf message counts only if it
    // arrives after this.
    HideCurrencyWithSelf = false;
    MusicManager::Instance().PlayShotMusic("show");
}

void UIGemRewardTip::OnRefocused() {
    if (UIManager::TopUI() != tag_) return;
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Show();
}

void UIGemRewardTip::Update() {
    if (ShopPanelKit::BackPressed(tag_)) Claim();
}

void UIGemRewardTip::Claim() {
    ShopPanelKit::GemTip(GemCount);
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->SetGem(Prefs().PlayerDiamond());
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("click");
}

void UIGemRewardTip::ClaimByVideo() {
    if (claimedByVideo_) return;  // one doubling per payout
    claimedByVideo_ = true;
    // Adds the amount once, not twice, because the first half was credited before the tip opened:
    // for 20 gems this adds 20 while the text shows 40.
    Prefs().SetPlayerDiamond(EconomyMath::Add(Prefs().PlayerDiamond(), GemCount));
    const int shown = EconomyMath::ClampToInt(int64_t{GemCount} * VideoRate());
    PopupKit::SetText(*this, "GemText", "\u00d7" + std::to_string(shown));
    ShopPanelKit::GemTip(shown);
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->SetGem(Prefs().PlayerDiamond());
    UIManager::HideUI(tag_);
}

// Undoes what the Count message did to the bar. Doing it here covers both claims; left out, the
// bar would stop following the balance.
void UIGemRewardTip::OnHide() {
    UIBase::OnHide();
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) {
        bar->GemAutoRefleshEnable = true;
        if (HideCurrencyWithSelf) bar->Hide();
    }
}

CARLOT_REGISTER_PANEL(UIGemRewardTip)

void UIGetMoreGems::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIGetMoreGems::ReceiveMessage() {
    ReceiveMsg("Purchase", [this](const MessageKeyValue& kv) {
        // Purchases that arrive while this panel is not active are ignored, so it gives no gem tip
        // for them.
        if (kv.key != "MoreGems" || !ThisPanel || !ThisPanel->activeSelf()) return;
        const int* n = kv.Get<int>();
        if (!n) return;
        GetedGems = *n;
        ShopPanelKit::GemTip(GetedGems);
    });
}

void UIGetMoreGems::OnFocused() {
    MusicManager::Instance().PlayShotMusic("Open");
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) AnimationUtility::ScaleShowAnimation(root, {});
    ShowTips();
    GetedGems = 0;
}

void UIGetMoreGems::Update() {
    if (ShopPanelKit::BackPressed(tag_)) {
        OnClose();
        return;
    }
    ShowTips();
}

// The two tips exclude each other. Update calls this too, so a first purchase made with the panel
// open swaps them on the next update.
void UIGetMoreGems::ShowTips() {
    const bool bought = PurchaseMgr::PlayerPurchasedMoreGems() == 1;
    PopupKit::SetShown(*this, "DoubleTip", !bought);
    PopupKit::SetShown(*this, "PriceTip", bought);
}

void UIGetMoreGems::OnClose() {
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("click");
}

CARLOT_REGISTER_PANEL(UIGetMoreGems)
