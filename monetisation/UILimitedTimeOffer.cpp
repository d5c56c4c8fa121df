/*
 * Runs the four-bundle offer panel and the button that opens an offer. The panel follows the time
 * left in GameLimitedTimeOfferMgr, and its opener can hand over an action by message to run when
 * the player closes it. The button follows a different clock, the no-ads window in NoAdsMgr, and
 * leaves the choice of offer to OfferABTestMgr.
 */
#include "monetisation/UILimitedTimeOffer.h"

#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/NoAdsMgr.h"
#include "monetisation/OfferABTestMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/PopupKit.h"

namespace {
// Pairs a child object of the panel with the number PurchasedBundle is asked about. The number is
// the price in the name times 100, so the two change together.
const std::pair<const char*, int> kItems[] = {
    {"OfferItem_4.49", 449}, {"OfferItem_5.49", 549}, {"OfferItem_6.99", 699}, {"OfferItem_9.99", 999}};
}

void UILimitedTimeOffer::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "CloseBtn", [this] { OnClose(); });
}

void UILimitedTimeOffer::ReceiveMessage() {
    ReceiveMsg("UILimitedTimeOffer", [this](const MessageKeyValue& kv) {
        if (kv.key != "CloseAct") return;
        const auto* act = kv.Get<std::function<void()>>();
        // When the message brings no function, the stored action is cleared instead of keeping the
        // one before.
        CloseAct = act ? *act : nullptr;
    });
}

void UILimitedTimeOffer::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) {
        eng::Tweens::Kill(root);
        root->SetLocalScale({0, 0, 0});
        eng::Tweens::DOScale(root, 1.0f, 0.35f);
    }
    // Drops an action left from an earlier opening. A CloseAct message therefore has to arrive
    // after this call, or it is lost.
    CloseAct = nullptr;
    GameLimitedTimeOfferMgr& offer = GameLimitedTimeOfferMgr::Instance();
    for (const auto& [item, bundle] : kItems)
        PopupKit::SetShown(*this, item, offer.PurchasedBundle(bundle) != 1);
    ShowTime(false);
}

void UILimitedTimeOffer::ShowTime(bool withEnds) {
    const int left = GameLimitedTimeOfferMgr::Instance().LeftSeconds();
    // The cast keeps the division in floating point: with half of kStaySeconds left the bar stands
    // at 0.5.
    if (eng::Image* fill = PopupKit::Picture(*this, "TimeTipImg"))
        fill->SetFillAmount(static_cast<float>(left) / GameLimitedTimeOfferMgr::kStaySeconds);
    PopupKit::SetText(*this, "TimeTipText", (withEnds ? "Ends in " : "") + GameTimeMgr::SecondToMinute(left));
}

void UILimitedTimeOffer::Update() {
    if (ShopPanelKit::BackPressed(tag_)) {
        OnClose();
        return;
    }
    ShowTime(true);
    // Running out of time skips OnClose, so neither the interstitial nor CloseAct follows.
    if (GameLimitedTimeOfferMgr::Instance().LeftSeconds() <= 0) UIManager::HideUI(tag_);
}

void UILimitedTimeOffer::OnClose() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("Hide", 1.0f);
    if (CloseAct) {
        // The action is taken out and the member emptied before the call. The action may thus set
        // a new CloseAct without losing it, and a second close does not run the old one again. The
        // explicit nullptr is needed because a moved-from std::function has no specified content.
        auto act = std::move(CloseAct);
        CloseAct = nullptr;
        act();
    }
}

CARLOT_REGISTER_PANEL(UILimitedTimeOffer)

void LimitedOfferBtn::Awake() {
    UIEventManager::Get(gameObject())->OnClick = [](eng::GameObject*) {
        // The window is tested again at the click, so a click that comes after it has shut does
        // nothing.
        if (!NoAdsMgr::Instance().NoadsOfferEnalbe()) return;
        MusicManager::Instance().PlayShotMusic("click");
        OfferABTestMgr::Instance().ShowOffer(0.1f);
    };
}

// Called on enabling and on each frame, so the button appears and disappears with the window by
// itself. While the offer is off the text keeps its last value.
void LimitedOfferBtn::Reflesh() {
    NoAdsMgr& noAds = NoAdsMgr::Instance();
    const bool on = noAds.NoadsOfferEnalbe();
    if (Root) Root->SetActive(on);
    if (on && TimeTipText) TimeTipText->SetText(GameTimeMgr::SecondsToHoursHM(noAds.LimitedNoadsLeftSeconds));
}

CARLOT_REGISTER_COMPONENT(LimitedOfferBtn, .Field("Root", &LimitedOfferBtn::Root)
                                               .Field("TimeTipText", &LimitedOfferBtn::TimeTipText))
