// The store as a player meets it: the shop from the home screen, a coin pack through the store's
// purchase question, the result panel and the way back home; the piggy bank after two level results;
// the no-ads sale, which takes the banner and the interstitials away at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/AdMediationMgr.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/PiggyBankMgr.h"
#include "platform/LocalAdMediationService.h"
#include "platform/LocalPurchaseService.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

namespace {

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        remote->SetActiveValue("cfg_coins_perCar_init", "0");  // parked cars earn nothing here
        remote->SetActiveValue("cfg_salePop_4in1_enable", "0");
        PurchaseService::Install(store);
        eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
        eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
        host.Launch();
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
        host.RunFrames(90);  // the store listener comes on 1 s after the loading screen
        // The timed sales may open over the home screen; the player closes them.
        for (const char* tag : {"UILimitedNoads", "UILimitedTimeOffer", "UIGameOffline"})
            UIManager::HideUI(tag);
    }
    static int Coins() { return PlayerPrefsManager::Instance().PlayerCoin(); }

    std::shared_ptr<FakeRemoteConfigService> remote;
    std::shared_ptr<LocalPurchaseService> store = std::make_shared<LocalPurchaseService>();
    GameHost host;
};

}  // namespace

TEST_F(Shop, ACoinPackFromTheHomeScreenPaysDoubleTheFirstTimeAndOkLeadsHome) {
    ASSERT_TRUE(host.Tap("UIStart/ShopBtn"));
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIShop"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIStart"));
    // While the no-ads sale is on it opens over the shop; its close leaves the shop.
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UILimitedNoads"));
    host.RunFrames(30);  // the pop-in
    ASSERT_TRUE(host.Tap("UILimitedNoads/Root/Close"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UILimitedNoads"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIShop"));
    const std::string row = "UIShop/Root/ShopScroll/Content/CoinRow_1/";
    EXPECT_TRUE(host.IsShown(row + "DoubleTip")) << "the first purchase of a row pays double";
    EXPECT_EQ(host.TextOf(row + "Buy/Label"), store->FindProduct("coins_1.99_v3")->localizedPriceString);

    const int coins = Coins();
    ASSERT_TRUE(host.Tap(row + "Buy"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIPurchaseSuccess"); }, 10));
    host.RunFrames(40);
    EXPECT_EQ(Coins(), coins + 28000);
    EXPECT_TRUE(host.IsShown("UIPurchaseSuccess/Root/CoinsTip"));
    EXPECT_EQ(host.TextOf("UIPurchaseSuccess/Root/CoinsTip/Content/Count"), "x28000");
    EXPECT_FALSE(host.IsShown("UIPurchaseSuccess/Root/NoadsTip"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIShop"));
    EXPECT_TRUE(store->PendingPurchases().empty());

    ASSERT_TRUE(host.Tap("UIPurchaseSuccess/Root/OkBtn"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPurchaseSuccess"));

    // The second pack of the row pays its plain amount; the shop's close and the back key lead home.
    ASSERT_TRUE(host.Tap("UIStart/ShopBtn"));
    UIManager::HideUI("UILimitedNoads");
    host.RunFrames(2);
    EXPECT_FALSE(host.IsShown(row + "DoubleTip"));
    ASSERT_TRUE(host.Tap(row + "Buy"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIPurchaseSuccess"); }, 10));
    EXPECT_EQ(Coins(), coins + 28000 + 14000);
    host.Back();
    host.RunFrames(2);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    ASSERT_TRUE(host.Tap("UIStart/ShopBtn"));
    UIManager::HideUI("UILimitedNoads");
    ASSERT_TRUE(host.Tap("UIShop/Root/Close"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIShop"));
    ASSERT_TRUE(host.Tap("UIStart/ShopBtn"));
    UIManager::HideUI("UILimitedNoads");
    host.Back();
    host.RunFrames(2);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIShop"));
}

TEST_F(Shop, ThePiggyBankIsBoughtAfterTwoLevelResults) {
    ASSERT_TRUE(host.IsShown("UIStart/PiggyBankBtn"));
    for (int i = 0; i < 2; ++i) {  // each result panel drops its energy once per showing
        UIManager::ShowUI("UIGameFinish");
        host.RunFrames(2);
        UIManager::HideUI("UIGameFinish");
        UIManager::ShowUI("UIStart");
    }
    host.RunFrames(2);
    EXPECT_EQ(host.TextOf("UIStart/PiggyBankBtn/BankRateText"), "94%");  // 140 of 150
    ASSERT_TRUE(host.Tap("UIStart/PiggyBankBtn"));
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIPiggyBank"));
    host.RunFrames(30);  // the pop-in
    EXPECT_EQ(host.TextOf("UIPiggyBank/Root/EnergyText"), "x140");
    EXPECT_EQ(host.TextOf("UIPiggyBank/Root/Progress/ProgressRate"), "94%");
    EXPECT_TRUE(host.IsShown("UIPiggyBank/Root/PurchaseBtnsContent/PurchaseBtn_0.99"));
    EXPECT_FALSE(host.IsShown("UIPiggyBank/Root/PurchaseBtnsContent/PurchaseBtn_1.99"));

    const int energy = PlayerPrefsManager::Instance().PlayerEnergy();
    ASSERT_TRUE(host.Tap("UIPiggyBank/Root/PurchaseBtnsContent/PurchaseBtn_0.99"));
    ASSERT_TRUE(host.RunUntil([] { return !UIManager::IsUIActiveByTag("UIPiggyBank"); }, 10));
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerEnergy(), energy + 140);
    EXPECT_EQ(PiggyBankMgr::Instance().BankIndex(), 1);
    EXPECT_EQ(PiggyBankMgr::Instance().CurBankEnergy(), 0);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPurchaseSuccess"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));

    // The empty bank that follows cannot be bought.
    ASSERT_TRUE(host.Tap("UIStart/PiggyBankBtn"));
    host.RunFrames(30);
    ASSERT_TRUE(host.Tap("UIPiggyBank/Root/PurchaseBtnsContent/PurchaseBtn_1.99"));
    host.RunFrames(5);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerEnergy(), energy + 140);
    EXPECT_FALSE(store->AwaitingAnswer());
    ASSERT_TRUE(host.Tap("UIPiggyBank/Root/Close"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

namespace {

std::shared_ptr<LocalAdMediationService> Ads() {
    return std::dynamic_pointer_cast<LocalAdMediationService>(AdMediationService::Current());
}

bool BannerShown() {
    for (const auto& view : Ads()->ShownViews())
        if (view.format == AdFormat::Banner) return true;
    return false;
}

bool InterstitialShown() {
    auto shown = Ads()->Shown();
    return shown && shown->format == AdFormat::Interstitial;
}

}  // namespace

TEST(ShopNoAds, TheNoAdsSaleStopsTheBannerAndInterstitialsAtOnce) {
    GameHost host;  // first: it starts from a clean set of services
    auto remote = std::make_shared<FakeRemoteConfigService>();
    RemoteConfigService::Install(remote);
    remote->SetActiveValue("cfg_salePop_4in1_enable", "0");  // the no-ads sale, not the bundles
    remote->SetActiveValue("cfg_ads_banner_enable", "1");
    remote->SetActiveValue("cfg_banner_enable_mn", "0");
    remote->SetActiveValue("ads_1stPopTime_mn", "0");
    remote->SetActiveValue("cfg_1stPop_interrupt", "0");
    remote->SetActiveValue("cfg_1stPop_interrupt_enableMaxCar", "0");
    remote->SetActiveValue("cfg_ads_pop_intervalTime", "1");
    auto store = std::make_shared<LocalPurchaseService>();
    PurchaseService::Install(store);
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    host.Launch();
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
    host.RunFrames(90);
    for (const char* tag : {"UILimitedNoads", "UILimitedTimeOffer", "UIGameOffline"}) UIManager::HideUI(tag);
    AdsShowManager& ads = *AdsShowManager::adsMgr;

    // Before: the banner is up and a due interstitial shows.
    ads.StartBanner(true);
    ASSERT_TRUE(host.RunUntil(BannerShown, 70 * 5));
    ASSERT_TRUE(host.RunUntil([] { return AdMediationMgr::Instance().InterstitialReady(); }, 70 * 5));
    ads.ShowInterstitial();
    ASSERT_TRUE(host.RunUntil(InterstitialShown, 70 * 2));
    Ads()->CloseShownAd();
    ASSERT_TRUE(host.RunUntil([] { return !UIManager::IsUIActiveByTag("UIAdsShowTip"); }, 70 * 3));

    // The sale over the shop, bought through the store's question.
    ASSERT_TRUE(host.Tap("UIStart/ShopBtn"));
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UILimitedNoads"));
    host.RunFrames(30);  // the pop-in
    ASSERT_TRUE(host.Tap("UILimitedNoads/Root/Buy"));
    ASSERT_TRUE(host.RunUntil([] { return PlayerPrefsManager::Instance().AdsFree() == 1; }, 10));
    EXPECT_FALSE(BannerShown()) << "the banner goes in the frame the purchase is granted";
    EXPECT_TRUE(store->PendingPurchases().empty());

    // After: no interstitial however long the player waits, and no banner comes back.
    host.RunFrames(70 * 3);
    ASSERT_TRUE(AdMediationMgr::Instance().InterstitialReady());
    ads.ShowInterstitial();
    ads.StartBanner(true);
    host.RunFrames(70);
    EXPECT_FALSE(InterstitialShown());
    EXPECT_FALSE(BannerShown());
}
