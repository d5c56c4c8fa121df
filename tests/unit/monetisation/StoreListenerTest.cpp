// The store listener and the offers' clocks: a purchase is granted once, only once the listener is
// on; the no-ads window counts each frame once and saves its seconds sparingly.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameTime.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/GameIAPListener.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/LimitedOfferMgr.h"
#include "monetisation/LimitedShopBundle.h"
#include "monetisation/NoAdsMgr.h"
#include "monetisation/PurchaseCallBack.h"
#include "monetisation/OfferABTestMgr.h"
#include "monetisation/PurchaseMgr.h"
#include "platform/LocalPurchaseService.h"
#include "tests/support/GameHost.h"

namespace {

// Every test starts from a launched first scene with a local store behind it, so a purchase can
// run from buying to completion without a platform shop. The frame counts below go by 70 frames to
// a second: 35 frames are half a second, 700 frames ten.
class StoreListener : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes in before the first scene is launched, so whatever the scene starts
        // already finds this one.
        PurchaseService::Install(store);
        host.LaunchFirstScene();
        host.RunFrames(2);
    }
    static int Coins() { return PlayerPrefsManager::Instance().PlayerCoin(); }
    // The manager keeps ownership; the pointer is only borrowed. Neither the manager nor the
    // listener is checked for null here, which is why the first test asserts the manager before
    // using it.
    static GameIAPListener* Listener() { return PurchaseMgr::Instance()->IAPListener.get(); }

    GameHost host;
    std::shared_ptr<LocalPurchaseService> store = std::make_shared<LocalPurchaseService>();
};

}  // namespace

TEST_F(StoreListener, APurchasePaidBeforeTheListenerIsOnWaitsAndIsGrantedOnceItComesOn) {
    ASSERT_NE(PurchaseMgr::Instance(), nullptr);
    ASSERT_FALSE(Listener()->enabled());
    const int coins = Coins();
    ASSERT_TRUE(PurchaseMgr::BuyProduct("skip_1.99_v3"));
    host.RunFrames(10);
    // The purchase is paid but stays in the store's pending list, so nothing is lost while no
    // listener can grant it.
    EXPECT_EQ(store->PendingPurchases().size(), 1u) << "paid, waiting for the listener";
    EXPECT_EQ(PlayerPrefsManager::Instance().SkipRewardAdTicketCount(), 0);

    PurchaseMgr::Instance()->EnableIap();
    // 35 frames are 0.5 s, still inside the one-second wait. The 50 after them bring the total to
    // 85 frames, about 1.2 s, which is past it.
    host.RunFrames(35);
    EXPECT_EQ(PlayerPrefsManager::Instance().SkipRewardAdTicketCount(), 0) << "the listener waits 1 s";
    host.RunFrames(50);
    EXPECT_EQ(PlayerPrefsManager::Instance().SkipRewardAdTicketCount(), 7);
    EXPECT_TRUE(store->PendingPurchases().empty()) << "granted purchases are completed";
    // This product pays out tickets only, so the coin balance has to be the same as before the
    // purchase.
    EXPECT_EQ(Coins(), coins);
}

TEST_F(StoreListener, ATransactionDeliveredAgainIsCompletedWithoutASecondGrant) {
    Listener()->SetEnabled(true);
    // One object is handed over twice, so both deliveries carry the same transaction string and
    // the repeat can be told from a new purchase of the same product.
    const StoreProduct product{"coins_4.99_v3", 5.99, "EUR", "local-1-1"};
    const int coins = Coins();
    EXPECT_EQ(Listener()->ProcessPurchase(product), PurchaseProcessingResult::Complete);
    // The repeat has to be answered Complete as well, although it grants nothing.
    EXPECT_EQ(Listener()->ProcessPurchase(product), PurchaseProcessingResult::Complete);
    // 144000 is a single grant; a second one would show as 288000. The purchase counter must
    // likewise stop at 1.
    EXPECT_EQ(Coins() - coins, 144000);
    EXPECT_EQ(PurchaseCallBack::PlayerPurchasedTimes(), 1);
}

TEST_F(StoreListener, TheNoAdsWindowCountsEachFrameOnceWhicheverOfferTheSwitchChose) {
    OfferABTestMgr& offers = OfferABTestMgr::Instance();
    offers.Inited = true;
    offers.cfg_salePop_4in1_enable = false;  // the no-ads offer: both ticks ask the no-ads clock
    NoAdsMgr::Instance().Init();
    EXPECT_EQ(NoAdsMgr::Instance().LimitedNoadsLeftSeconds, 1800);
    host.RunFrames(70 * 10);
    // 700 frames at 70 a second make 10 s. If both ticks added the frame's time, this would read
    // 20 and the seconds left would be 1780 instead of 1790.
    EXPECT_NEAR(NoAdsMgr::Instance().LimitedNoadsPassedTime(), 10.0f, 0.05f);
    EXPECT_NEAR(NoAdsMgr::Instance().LimitedNoadsLeftSeconds, 1790, 1);
    EXPECT_NEAR(NoAdsMgr::Instance().PopUpWaitedTime, 10.0f, 0.05f);
}

TEST_F(StoreListener, TheNoAdsSecondsAreSavedOnceASecondAndWhenFocusGoes) {
    NoAdsMgr::Instance().Init();
    host.RunFrames(35);
    // The default of -1 tells a key that was never written from a saved 0. Half a second in, there
    // must be no write yet.
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("NoAds_LimitedNoadsPassedTime", -1), -1) << "not every frame";
    host.RunFrames(40);
    const float saved = eng::PlayerPrefs::GetFloat("NoAds_LimitedNoadsPassedTime", -1);
    // 75 frames have run, about 1.07 s, so the first save has happened at roughly the one-second
    // mark.
    EXPECT_NEAR(saved, 1.0f, 0.05f);
    host.RunFrames(10);
    // At 85 frames, about 1.2 s, the next save is not due, so the stored value must be exactly the
    // earlier one even though the count in hand has moved on.
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("NoAds_LimitedNoadsPassedTime", -1), saved);
    // Losing focus writes the count at once, so the fraction since the last regular save is not
    // lost if the game is then killed.
    host.SetFocus(false);
    EXPECT_NEAR(eng::PlayerPrefs::GetFloat("NoAds_LimitedNoadsPassedTime", -1), NoAdsMgr::Instance().LimitedNoadsPassedTime(),
                1e-6);
}

TEST_F(StoreListener, AfterARestartTheNoAdsWindowGoesOnFromItsSavedSeconds) {
    NoAdsMgr::Instance().SetLimitedNoadsPassedTime(1000.0f);  // killed at 1000 counted seconds
    NoAdsMgr::Instance().SetLimitedNoadsStartTime("2026_3_1_9_0_0");
    host.Relaunch();
    host.RunFrames(2);
    // 1800 - 1000 = 800. The two frames after the relaunch add only about 0.03 s, too little to
    // move the whole-second figure.
    EXPECT_EQ(NoAdsMgr::Instance().LimitedNoadsLeftSeconds, 800);
    EXPECT_EQ(NoAdsMgr::Instance().LimitedNoadsStartTime(), "2026_3_1_9_0_0");
    // Owning the ad-free game closes the offer even with 800 seconds left on its clock.
    PlayerPrefsManager::Instance().SetAdsFree(1);
    EXPECT_FALSE(NoAdsMgr::Instance().NoadsOfferEnalbe());
}

TEST_F(StoreListener, ThePremiumOfferEndsAfter48HoursOrWhenBothBundlesAreBought) {
    LimitedShopBundle::SetBundleStartTimeString(GameTime().GetGameTimeFull());
    // 47 h 59 min leaves one minute of the 48 hours. The next step of 60 s lands exactly on the
    // limit, where the offer must already be closed.
    host.AdvanceClock(47 * 3600 + 59 * 60);
    EXPECT_TRUE(LimitedOfferMgr::Instance().OfferEnable());
    host.AdvanceClock(60);
    EXPECT_FALSE(LimitedOfferMgr::Instance().OfferEnable());
    // Going back an hour reopens the window, so what closes it below can only be the bundles. One
    // of the two bought is not enough.
    host.AdvanceClock(-3600);
    LimitedShopBundle::PurchaseBundle("Bundle_1_2");
    EXPECT_TRUE(LimitedOfferMgr::Instance().OfferEnable());
    LimitedShopBundle::PurchaseBundle("Bundle_2_2");
    EXPECT_FALSE(LimitedOfferMgr::Instance().OfferEnable());
}

TEST_F(StoreListener, AStartStampThatCannotBeReadCountsFromNow) {
    LimitedShopBundle::SetBundleStartTimeString("yesterday");
    EXPECT_TRUE(LimitedOfferMgr::Instance().OfferEnable());
    // 172800 s is the full 48 hours: an unreadable stamp neither ends the offer nor raises an
    // error.
    EXPECT_NEAR(LimitedOfferMgr::Instance().LeftSeconds(), 172800, 1);
}

TEST_F(StoreListener, TheFourBundleWindowLasts1800SecondsOfPlayAndGoesOnAfterARestart) {
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 600.0f);
    GameLimitedTimeOfferMgr& offer = GameLimitedTimeOfferMgr::Instance();
    offer.Init();
    // 1800 - 600 = 1200: the seconds saved earlier count against the window.
    EXPECT_EQ(offer.LeftSeconds(), 1200);
    EXPECT_TRUE(offer.OffersEnable());
    // With 1200 seconds still left, buying all four bundles is what closes the offer.
    for (int bundle : {449, 549, 699, 999})
        offer.SetPurchasedBundle(bundle, 1);
    EXPECT_FALSE(offer.OffersEnable());
}

TEST_F(StoreListener, TheFourBundleSecondsAreSavedOnceASecondAndWhenFocusGoes) {
    OfferABTestMgr& offers = OfferABTestMgr::Instance();
    offers.Inited = true;
    offers.cfg_salePop_4in1_enable = true;
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 100.0f);
    GameLimitedTimeOfferMgr& offer = GameLimitedTimeOfferMgr::Instance();
    offer.Init();
    host.RunFrames(35);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("GameLimitedOffer_OffersPassedTime", -1), 100.0f) << "not every frame";
    EXPECT_NEAR(offer.OffersPassedTime(), 100.5f, 0.05f) << "the count in hand goes on";
    host.RunFrames(40);
    EXPECT_NEAR(eng::PlayerPrefs::GetFloat("GameLimitedOffer_OffersPassedTime", -1), 101.0f, 0.05f);
    // A value saved from outside (a restored save) is where the count goes on from.
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 1000.0f);
    // Seven frames are 0.1 s, so the count reads 1000.1. Had the count in hand won over the saved
    // value, it would be near 101.2.
    host.RunFrames(7);
    EXPECT_NEAR(offer.OffersPassedTime(), 1000.1f, 0.02f);
    // 799.9 s remain and are shown as 800 whole seconds.
    EXPECT_EQ(offer.LeftSeconds(), 800);
    host.SetFocus(false);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("GameLimitedOffer_OffersPassedTime", -1), offer.OffersPassedTime());
}
