/*
 * Connects the shop's widgets to PurchaseMgr: a tap on a purchase button ends in BuyProduct, and
 * the rows read the saved purchase counters on every update to choose between double and plain
 * art. The rows keep no copy of the count, so the art switches by itself once a grant has raised
 * it. Gem rows share the energy row's code and differ only in their answer to ShowDouble.
 */
#include "monetisation/PurchaseItem.h"

#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/PurchaseMgr.h"
#include "platform/PurchaseService.h"

namespace {
// Called on every update, so it touches the object only when its state must change. An unset
// reference is skipped, which lets a row leave out art it does not have.
void Shown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void PurchaseButton::Awake() {
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
    if (!PriceText) return;
    // The price is read once, at Awake. If the store does not know the product by then, the label
    // keeps the text it already has.
    if (auto product = PurchaseService::Current()->FindProduct(ProductId))
        PriceText->SetText(product->localizedPriceString);
}

void PurchaseButton::OnClick() {
    // A switched-off button (a bought step that is not yet its turn) sells nothing.
    if (!enabled()) return;
    // Comes before BuyProduct, so the tap is heard even when a piggy bank purchase is then
    // refused.
    if (!ClickSound.empty()) MusicManager::Instance().PlayShotMusic(ClickSound);
    PurchaseMgr::BuyProduct(ProductId);
}

void PurchaseItem::Update() {
    // A counter never saved reads as 0, so a mistyped PurchaseItemId would show the double art for
    // good.
    const bool first = PurchaseMgr::GetItemPurchasedTimes(PurchaseItemId) == 0;
    Shown(DoubleObj, first);
    Shown(DoubleTip, first);
    Shown(OriObj, !first);
}

bool EnergyPurchaseItem::ShowDouble() const {
    return PurchaseMgr::GetEnergyItemPurchasedTimes(PurchaseGemId) == 0;
}

// CoinText is the plain counterpart of the three double pieces, so exactly one of the two sets is
// meant to be on.
void EnergyPurchaseItem::Reflesh() {
    const bool doubled = ShowDouble();
    Shown(DoubleTip, doubled);
    Shown(DoubleCoin, doubled);
    Shown(DoubleCoinBG, doubled);
    Shown(CoinText, !doubled);
}

void OnPurchaseBtnClicked::Awake() {
    // Assigning an empty handler replaces the one held before, so a tap does nothing.
    UIEventManager::Get(gameObject())->OnClick = [](eng::GameObject*) {};
}

CARLOT_REGISTER_COMPONENT(PurchaseButton, .Field("ProductId", &PurchaseButton::ProductId)
                                              .Field("PriceText", &PurchaseButton::PriceText)
                                              .Field("ClickSound", &PurchaseButton::ClickSound))
CARLOT_REGISTER_COMPONENT(PurchaseItem, .Field("PurchaseItemId", &PurchaseItem::PurchaseItemId)
                                            .Field("DoubleObj", &PurchaseItem::DoubleObj)
                                            .Field("OriObj", &PurchaseItem::OriObj)
                                            .Field("DoubleTip", &PurchaseItem::DoubleTip))
CARLOT_REGISTER_COMPONENT(EnergyPurchaseItem, .Field("PurchaseGemId", &EnergyPurchaseItem::PurchaseGemId)
                                                  .Field("DoubleTip", &EnergyPurchaseItem::DoubleTip)
                                                  .Field("DoubleCoin", &EnergyPurchaseItem::DoubleCoin)
                                                  .Field("DoubleCoinBG", &EnergyPurchaseItem::DoubleCoinBG)
                                                  .Field("CoinText", &EnergyPurchaseItem::CoinText))
CARLOT_REGISTER_COMPONENT(GemItem, .Field("PurchaseGemId", &GemItem::PurchaseGemId)
                                       .Field("DoubleTip", &GemItem::DoubleTip)
                                       .Field("DoubleCoin", &GemItem::DoubleCoin)
                                       .Field("DoubleCoinBG", &GemItem::DoubleCoinBG)
                                       .Field("CoinText", &GemItem::CoinText))
CARLOT_REGISTER_COMPONENT(OnPurchaseBtnClicked)
