/*
 * Shows two shop bundles with a shared countdown. Opening reads the start stamp into BundleST, and
 * Reflesh then works out the time left from it, at opening and on each frame. The panel can be
 * left in three ways: closing leads on to UILimitedNoads, the "more" button to the shop, and the
 * end of the offer to nothing further.
 */
#include "monetisation/UILimitedOffer.h"

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "engine/tween/Tweens.h"
#include "monetisation/LimitedOfferMgr.h"
#include "monetisation/LimitedShopBundle.h"
#include "monetisation/ShopPanelKit.h"
#include "park/EconomyMath.h"
#include "park/PopupKit.h"

void UILimitedOffer::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "MoreBtn", [this] { OnMore(); });
}

void UILimitedOffer::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) AnimationUtility::ScaleShowAnimation(root, {});
    // Must come before Reflesh, which measures the elapsed time from this stamp. It is read once
    // per opening.
    BundleST = LimitedShopBundle::StartStamp();
    Reflesh();
    MusicManager::Instance().PlayShotMusic("show");
}

void UILimitedOffer::Reflesh() {
    const int left = EconomyMath::ClampToInt(int64_t{LimitedOfferMgr::OfferSeconds} -
                                             LimitedShopBundle::ElapsedSeconds(BundleST));
    for (const char* bundle : {"Bundle_1_2", "Bundle_2_2"}) {
        // A bundle needs both time left and no purchase: with 100 seconds left and Bundle_1_2
        // bought, only Bundle_2_2 shows. At zero or below both are hidden.
        PopupKit::SetShown(*this, bundle, left > 0 && !LimitedShopBundle::PurchasedBundle(bundle));
        PopupKit::SetText(*this, std::string(bundle) + "_Time", GameTimeMgr::SecondsToHour(left));
    }
}

void UILimitedOffer::Update() {
    if (ShopPanelKit::BackPressed(tag_)) {
        OnClose();
        return;
    }
    // Hides directly instead of calling OnClose, so an offer that ends on its own does not open
    // UILimitedNoads.
    if (!LimitedOfferMgr::Instance().OfferEnable()) {
        UIManager::HideUI(tag_);
        return;
    }
    Reflesh();
}

void UILimitedOffer::OnClose() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UILimitedNoads");
    MusicManager::Instance().PlayShotMusic("Hide");
}

void UILimitedOffer::OnMore() {
    // Has to run before ShowUI, or the shop would be hidden along with the rest.
    UIManager::HideAll();
    UIManager::ShowUI("UIShop");
    MusicManager::Instance().PlayShotMusic("Open");
}

void UILimitedOffer::DownUp() {
    eng::Transform* root = PopupKit::TransformOf(*this, "Root");
    if (!root) return;
    // Starts at y -800 with x and z kept, rises past the rest position to 100 in 0.35 s and
    // settles at 0 in another 0.15 s, half a second in all.
    root->SetLocalPosition({root->localPosition().x, -800, root->localPosition().z});
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::Tweens::DOLocalMoveY(root, 100, 0.35f)).Append(eng::Tweens::DOLocalMoveY(root, 0, 0.15f));
}

CARLOT_REGISTER_PANEL(UILimitedOffer)
