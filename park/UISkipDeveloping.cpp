/*
 * Shortens or ends the market's build of one car level, paid for with gems, a video or a free tap.
 * The level arrives by message, and each action then passes it to the market, which owns the build
 * and its timer. The base panel supplies the gem price. The market and the hand hint are reached
 * through hooks, so another market can reuse the same steps.
 */
#include "park/UISkipDeveloping.h"

#include <utility>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UICurrencyInfo.h"
#include "core/UIManager.h"
#include "park/BuyCarMgr.h"
#include "park/EconomyMath.h"

SkipDevelopingPanel::SkipDevelopingPanel(SkipDevelopingConfig config, SkipDevelopingHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)) {}

// Other keys and a missing int value are ignored, so carLv_ keeps its last level; a valid level
// redraws the panel at once.
void SkipDevelopingPanel::ReceiveMessage() {
    ReceiveMsg(tag_, [this](const MessageKeyValue& kv) {
        if (kv.key != "CarLv") return;
        const int* lv = kv.Get<int>();
        if (!lv) return;
        carLv_ = *lv;
        Reflesh();
    });
}

DevelopingInfo* SkipDevelopingPanel::GetDevelopingInfo() const {
    return hooks_.market().GetDevelopInfo(carLv_);
}

void SkipDevelopingPanel::BeforeEntry() {
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) {
        bar->Show();
        bar->SetState(1, 1, 0);
    }
    if (ThisPanel) ThisPanel->transform()->SetAsLastSibling();
}

void SkipDevelopingPanel::OnHide() {
    UIBase::OnHide();
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Hide();
}

int SkipDevelopingPanel::SecondsLeft() {
    // A build that is gone (parked meanwhile) has nothing left to skip.
    const DevelopingInfo* info = GetDevelopingInfo();
    return info ? info->DevelopingLeftTime : 0;
}

bool SkipDevelopingPanel::ShowHandTip() {
    return hooks_.showFinishNowHandTip && hooks_.showFinishNowHandTip();
}

void SkipDevelopingPanel::OnFinishForGems() {
    // Nothing to finish (the car was parked meanwhile): nothing is charged.
    if (!GetDevelopingInfo()) {
        Hide();
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The balance is checked before anything changes: with 4 gems and a price of 5 nothing is
    // deducted, and both panels close before the gem shop opens.
    if (prefs.PlayerDiamond() < GemCost()) {
        MusicManager::Instance().PlayShotMusic("NoMoney");
        UIManager::HideUI(tag_);
        UIManager::HideUI(config_.marketPanelTag);
        UIManager::ShowUI(UITagType::UIGemShop);
    } else {
        // The price is widened to 64 bits before the minus sign, so negating it cannot overflow an
        // int.
        prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), -int64_t{GemCost()}));
        hooks_.market().SkipNow(carLv_);
        MusicManager::Instance().PlayShotMusic("costCoin");
    }
    if (hooks_.onFinishNowUsed) hooks_.onFinishNowUsed();
}

void SkipDevelopingPanel::OnFinishFree() {
    hooks_.market().SkipNow(carLv_);
    if (hooks_.onFinishNowUsed) hooks_.onFinishNowUsed();
    MusicManager::Instance().PlayShotMusic("click");
}

void SkipDevelopingPanel::OnWatchedAd() {
    hooks_.market().SkipTime(carLv_, kVideoSkipSeconds);
}

// The hooks look the market up when called, not when the panel is built.
UISkipDeveloping::UISkipDeveloping()
    : SkipDevelopingPanel({UITagType::UICarMarket},
                          {[]() -> CarMarketStore& { return BuyCarMgr::Instance(); },
                           [] { return BuyCarMgr::Instance().ClickedFinishNowGuide() == 0; },
                           [] { BuyCarMgr::Instance().SetClickedFinishNowGuide(1); }}) {}

CARLOT_REGISTER_PANEL(UISkipDeveloping)
