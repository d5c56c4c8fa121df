/*
 * Draws the bonus ladder from GemBonusMgr, which holds the current step, the stars and the time
 * window. The content clones one item per step and chains each to the next. A step is paid by a
 * star claim here or by a purchase announced through a message; either way the item redraws itself
 * and its follower, since the current step has moved on. The panel polls the window every frame
 * and leaves for the home panel once it closes.
 */
#include "monetisation/UIBonusRoad.h"

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/GetedGemTipMgr.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIButtonAnimation.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/ui/Image.h"
#include "monetisation/ShopPanelKit.h"
#include "park/EconomyMath.h"
#include "park/PopupKit.h"

namespace {

void Shown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void GemPopUp(int gems) {
    if (GetedGemTipMgr* tips = GetedGemTipMgr::Instance()) tips->ShowTip(gems);
}

}  // namespace

void GemBonusItem::Awake() {
    eng::Ref<GemBonusItem> self(this);
    // Every item hears every purchase message, so the ID picks out the one concerned. The handler
    // only redraws and shows the pop-up; it adds no gems itself.
    purchased_ = MsgHandler([self](const MessageKeyValue& kv) {
        const int* id = kv.Get<int>();
        if (!self || kv.key != "Success" || !id || *id != self->Info.ID) return;
        self->Reflesh();
        if (self->NextItem) self->NextItem->Reflesh();
        GemPopUp(self->Info.Bonus);
    });
    MessageMgr::AddMsgListener("GemBonusPurchase", purchased_);
    if (ClaimByFree) UIEventManager::Get(ClaimByFree.get())->OnClick = [this](eng::GameObject*) { OnClaimByFree(); };
}

void GemBonusItem::OnDestroy() {
    MessageMgr::RemoveMsgListener("GemBonusPurchase", purchased_);
}

// Sets only what stays fixed for the step. Whatever depends on progress is left to Reflesh, which
// OnEnable runs when the item is switched on.
void GemBonusItem::Init(int index, const GemBonusInfo& info) {
    ItemIndex = index;
    Info = info;
    if (GemCount) GemCount->SetText("\u00d7" + std::to_string(info.Bonus));
    const RewardGridContent::Arrows arrows = RewardGridContent::ArrowsOf(index);
    Shown(UpDownArrow, arrows.upDown);
    Shown(LeftArrow, arrows.left);
    Shown(RightArrow, arrows.right);
}

// Compares the item's index with the current one: lower is done, equal is open, higher is still to
// come. A step without a star price is treated as a cash step and returns early.
void GemBonusItem::Reflesh() {
    GemBonusMgr& road = GemBonusMgr::Instance();
    const int current = road.CurrentBonusIndex();
    const int stars = road.BonusStarsCount();
    Shown(BuyByStarContent, Info.Stars > 0);
    Shown(BuyByCashContent, !Info.SKU.empty());
    Shown(Geted, ItemIndex < current);
    // Hidden up front because the cash branch returns without deciding on it.
    Shown(ClickHandTip, false);
    if (Info.Stars <= 0) {
        eng::GameObject* button = PurchaseBtn ? PurchaseBtn->gameObject() : nullptr;
        // A cash step already passed keeps neither its button nor its price part.
        if (ItemIndex < current) {
            if (button) button->SetActive(false);
            Shown(LastOneObj, false);
            return;
        }
        const bool now = ItemIndex == current;
        if (PurchasePrice) {
            PurchasePrice->SetText("USD " + Info.Price);
            PurchasePrice->SetOutline(now);
        }
        Shown(LastOneObj, true);
        Shown(PurchaseOnObj, now);
        Shown(PurchaseOffObj, !now);
        // Only the current step can be bought.
        if (PurchaseBtn) {
            // The product is set before the button is enabled, so a press cannot go out with the
            // template's product.
            PurchaseBtn->ProductId = Info.SKU;
            PurchaseBtn->SetEnabled(now);
            if (auto* press = button->GetComponent<UIButtonAnimation>()) press->SetEnabled(now);
            button->SetActive(true);
        }
        return;
    }
    // For a current step that needs 10 stars, 7 stars show "7/10" and no claim button, while 10
    // stars show the button and hide the count. A later step shows its count even with enough
    // stars.
    const bool claimable = ItemIndex == current && stars >= Info.Stars;
    Shown(ClaimByFree, claimable);
    Shown(ClickHandTip, claimable && road.GemBonusClickGuide() == 0);
    Shown(StarInfo, ItemIndex > current || stars < Info.Stars);
    if (StarInfoText) StarInfoText->SetText(std::to_string(stars) + "/" + std::to_string(Info.Stars));
}

void GemBonusItem::OnClaimByFree() {
    GemBonusMgr& road = GemBonusMgr::Instance();
    // The button shows only on the current step with its stars; a second tap in the same frame
    // must not pay twice.
    if (Info.Stars <= 0 || ItemIndex != road.CurrentBonusIndex() || road.BonusStarsCount() < Info.Stars) return;
    // Once a claim has gone through, the hand no longer points at later steps.
    road.SetGemBonusClickGuide(1);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), Info.Bonus));
    road.OnGetGemBonus();
    // Both redraws follow OnGetGemBonus because Reflesh reads the current step and stars afresh.
    Reflesh();
    if (NextItem) NextItem->Reflesh();
    GemPopUp(Info.Bonus);
    PopupKit::Sound("click");
}

int GemBonusContent::Count() const {
    return GemBonusMgr::Instance().BonusCount();
}

// Relies on Build calling in rising index order. An item that lacks its component or data is left
// out of the chain, and the next good one is linked to the last good one.
void GemBonusContent::InitItem(int index, eng::GameObject* item) {
    auto* step = item->GetComponent<GemBonusItem>();
    const GemBonusInfo* info = GemBonusMgr::Instance().GetBonusInfo(index);
    if (!step || !info) return;
    step->Init(index, *info);
    if (last_) last_->NextItem = eng::Ref<GemBonusItem>(step);
    last_ = eng::Ref<GemBonusItem>(step);
}

void UIBonusRoad::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIBonusRoad::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
    RewardGridContent::ScrollToTop(Child("BonusScroll"));
    PopupKit::Sound("show");
}

void UIBonusRoad::Update() {
    GemBonusMgr& road = GemBonusMgr::Instance();
    // Leaves before the countdown is drawn, with no click sound or interstitial request, since the
    // player did not close the panel.
    if (!road.EnableShowBonus) {
        UIManager::HideUI(tag_);
        ShopPanelKit::ShowHomePanel();
        return;
    }
    const int left = GemBonusMgr::OpenSeconds - road.BonusPassedSeconds;
    PopupKit::SetText(*this, "TimeTipText", GameTimeMgr::SecondsToDayFull(left));
    // The casts matter: an integer division would give 0 for any time left short of the full
    // window. With half the window left the bar stands at 0.5.
    if (eng::Image* bar = PopupKit::Picture(*this, "TimeBarImg"))
        bar->SetFillAmount(static_cast<float>(left) / static_cast<float>(GemBonusMgr::OpenSeconds));
    if (ShopPanelKit::BackPressed(tag_)) OnClose();
}

// Shared by the Close button and the back key.
void UIBonusRoad::OnClose() {
    UIManager::HideUI(tag_);
    ShopPanelKit::ShowHomePanel();
    PopupKit::Sound("click");
    PopupKit::RequestInterstitial();
}

CARLOT_REGISTER_PANEL(UIBonusRoad)

CARLOT_REGISTRATION {
    RewardGridContent::RegisterContent<GemBonusContent>("GemBonusContent");
    // Info and NextItem are not registered because the content fills them while it builds the
    // ladder.
    eng::ComponentRegistry::Type<GemBonusItem>("GemBonusItem")
        .Field("GemCount", &GemBonusItem::GemCount)
        .Field("BuyByStarContent", &GemBonusItem::BuyByStarContent)
        .Field("StarInfo", &GemBonusItem::StarInfo)
        .Field("StarInfoText", &GemBonusItem::StarInfoText)
        .Field("ClaimByFree", &GemBonusItem::ClaimByFree)
        .Field("BuyByCashContent", &GemBonusItem::BuyByCashContent)
        .Field("PurchaseBtn", &GemBonusItem::PurchaseBtn)
        .Field("PurchaseOffObj", &GemBonusItem::PurchaseOffObj)
        .Field("PurchaseOnObj", &GemBonusItem::PurchaseOnObj)
        .Field("LastOneObj", &GemBonusItem::LastOneObj)
        .Field("PurchasePrice", &GemBonusItem::PurchasePrice)
        .Field("Geted", &GemBonusItem::Geted)
        .Field("RightArrow", &GemBonusItem::RightArrow)
        .Field("LeftArrow", &GemBonusItem::LeftArrow)
        .Field("UpDownArrow", &GemBonusItem::UpDownArrow)
        .Field("ClickHandTip", &GemBonusItem::ClickHandTip)
        .Field("ItemIndex", &GemBonusItem::ItemIndex);
}
