/*
 * Runs the shop panel and two row widgets by polling: the coin text, the no-ads row and the ticket
 * badge re-read their managers on each update, so a purchase shows up without a message. Gaining
 * focus resets the panel, Update keeps the banner hidden and watches for back, and both ways out
 * go through OnClose.
 */
#include "monetisation/UIShop.h"

#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/ShopPanelKit.h"
#include "monetisation/NoAdsMgr.h"
#include "monetisation/OfferABTestMgr.h"
#include "park/PopupKit.h"

void UIShop::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIShop::ShowCoins() {
    PopupKit::SetText(*this, "CoinText", std::to_string(PlayerPrefsManager::Instance().PlayerCoin()));
}

void UIShop::OnFocused() {
    ShowCoins();
    if (eng::GameObject* scroll = Child("ShopScroll"))
        if (auto* rect = scroll->GetComponent<eng::ScrollRect>()) {
            // Movement is stopped before the content is put back, or leftover scrolling could
            // carry it away from the start again.
            rect->StopMovement();
            if (eng::RectTransform* content = rect->content()) content->SetLocalPosition({0, 0, 0});
        }
    ShopPanelKit::HideBanner();
    AdsHideListener = 0;
    OfferABTestMgr& offers = OfferABTestMgr::Instance();
    if (offers.OfferEnable()) offers.ShowOffer(-1);
}

void UIShop::Update() {
    if (ShopPanelKit::BackPressed(tag_)) {
        OnClose();
        // Returns at once, so a closed shop neither redraws its coins nor hides the banner.
        return;
    }
    ShowCoins();
    // AdsHideListener counts seconds: the banner is hidden again once at least 1 second has
    // passed, in case it has come back. At 0.25 s a frame that is every fourth frame.
    AdsHideListener += eng::Time::deltaTime();
    if (AdsHideListener < 1.0f) return;
    ShopPanelKit::HideBanner();
    AdsHideListener = 0;
}

void UIShop::OnClose() {
    MusicManager::Instance().PlayShotMusic("Hide");
    UIManager::HideUI(tag_);
    // The home screen of whichever mode opened the shop: its main panel, else the normal one.
    ShopPanelKit::ShowHomePanel();
}

CARLOT_REGISTER_PANEL(UIShop)

void ShopNoAds::Reflesh() {
    // An ad-free player loses the whole row: the object switches itself off, and OnEnable repeats
    // this test if something switches it on again.
    if (PlayerPrefsManager::Instance().AdsFree() == 1) {
        gameObject()->SetActive(false);
        return;
    }
    NoAdsMgr& noAds = NoAdsMgr::Instance();
    if (LimitedNoads) LimitedNoads->SetActive(noAds.NoadsOfferEnalbe());
    if (LimitedNoAdsTime) LimitedNoAdsTime->SetText(GameTimeMgr::SecondsToHour(noAds.LimitedNoadsLeftSeconds));
}

void SkipAdsTip::Reflesh() {
    const int tickets = PlayerPrefsManager::Instance().SkipRewardAdTicketCount();
    if (Root) Root->SetActive(tickets > 0);
    if (SkipAdsCountText) SkipAdsCountText->SetText(std::to_string(tickets));
}

CARLOT_REGISTER_COMPONENT(ShopNoAds, .Field("Root", &ShopNoAds::Root)
                                         .Field("LimitedNoAdsTime", &ShopNoAds::LimitedNoAdsTime)
                                         .Field("NormalNoads", &ShopNoAds::NormalNoads)
                                         .Field("LimitedNoads", &ShopNoAds::LimitedNoads))
CARLOT_REGISTER_COMPONENT(SkipAdsTip, .Field("Root", &SkipAdsTip::Root)
                                          .Field("SkipAdsCountText", &SkipAdsTip::SkipAdsCountText))
