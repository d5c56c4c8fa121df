/*
 * Shows the state of the piggy bank in a panel and on a button. The panel takes its figures from
 * PiggyBankMgr once per opening and does not redraw them while it is up, whereas the button reads
 * the fill again on each frame. Both turn shares into text through PiggyPercent, so the same fill
 * reads the same in both places.
 */
#include "monetisation/UIPiggyBank.h"

#include <cmath>

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "monetisation/PiggyBankMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/EconomyMath.h"
#include "park/PopupKit.h"

// A third gives 33.33 and shows 34. The small margin catches float error: 0.07f lies slightly
// above 0.07, so times 100 it would round up to 8, but less 0.0001 it gives 7. A share of zero
// stays at 0. Shares above 1 are not capped here.
int PiggyPercent(float share) {
    // A hair under a whole percent from float division (140/150 x 100) must not round up past it.
    return EconomyMath::TruncToInt(std::ceil(static_cast<double>(share) * 100.0 - 1e-4));
}

void UIPiggyBank::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIPiggyBank::OnFocused() {
    PiggyBankMgr& piggy = PiggyBankMgr::Instance();
    PopupKit::SetText(*this, "EnergyText", "x" + std::to_string(piggy.CurBankEnergy()));
    // The bar takes the exact share while the text below is rounded up, so a third filled reads
    // 34%.
    if (eng::Image* fill = PopupKit::Picture(*this, "ProgressImg")) fill->SetFillAmount(piggy.BankProgress());
    PopupKit::SetText(*this, "ProgressRate", std::to_string(PiggyPercent(piggy.BankProgress())) + "%");
    if (eng::GameObject* content = Child("PurchaseBtnsContent"))
        for (eng::Transform* button : content->transform()->children())
            button->gameObject()->SetActive(button->gameObject()->name() == piggy.PurchaseBtnId());
    PopupKit::SetText(*this, "TipText",
                      "You will get <color=#70FDFF>" + std::to_string(PiggyPercent(piggy.EnergyRate())) +
                          "%</color> value if you\nbreak the Piggy Bank now");
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) AnimationUtility::ScaleShowAnimation(root, {});
}

void UIPiggyBank::Update() {
    if (ShopPanelKit::BackPressed(tag_)) OnClose();
}

void UIPiggyBank::OnClose() {
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("Hide");
}

CARLOT_REGISTER_PANEL(UIPiggyBank)

void PiggyBankBtn::Awake() {
    UIEventManager::Get(gameObject())->OnClick = [](eng::GameObject*) {
        UIManager::ShowUI("UIPiggyBank");
        MusicManager::Instance().PlayShotMusic("Open");
    };
}

void PiggyBankBtn::Reflesh() {
    if (BankRateText)
        BankRateText->SetText(std::to_string(PiggyPercent(PiggyBankMgr::Instance().BankProgress())) + "%");
}

CARLOT_REGISTER_COMPONENT(PiggyBankBtn, .Field("BankRateText", &PiggyBankBtn::BankRateText))
