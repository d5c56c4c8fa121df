// The car offers in play: once the player has merged a level-10 car the offer button appears on the
// home screen, a bought offer parks its cars in the free slots, and the cars that find no slot wait
// for the offer add-car button, which parks them one tap at a time.
#include <gtest/gtest.h>

#include <memory>

#include "core/UIManager.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/CarOfferMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "platform/LocalPurchaseService.h"
#include "road/PlayManager.h"
#include "tests/scenario/ParkScene.h"

namespace {

class CarOfferPlay : public ParkScene {
protected:
    void SetUp() override {
        PurchaseService::Install(store);
        eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
        MergeInfoMgr::Instance().LoadConfig();
        lv10 = MergeInfoMgr::Instance().GetCarIdByLv(10, 1);
        ASSERT_FALSE(lv10.empty());
        // Slots 1 to 3 open, a level-10 car on slot 1 and a level-1 car on slot 2: one slot is free.
        LaunchWithPark({{1, lv10}, {2, MergeInfoMgr::Instance().GetCarIdByLv(1, 1)}}, 3);
        MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(10);
        host.RunFrames(90);  // the store listener comes on 1 s after the loading screen
        for (const char* tag : {"UILimitedNoads", "UILimitedTimeOffer", "UIGameOffline"})
            UIManager::HideUI(tag);
    }
    // A tap on the page's buy button, through the store, until the offer leaves the panel.
    void Buy(int offer) {
        const std::string page = "UICarsOffer/Root/OfferScroll/ScrollContent/Offer_" + std::to_string(offer);
        ASSERT_TRUE(host.Tap(page + "/BuyBtn"));
        ASSERT_TRUE(host.RunUntil([offer] { return CarOfferMgr::Purchased(offer); }, 20));
        host.RunFrames(2);
    }

    std::shared_ptr<LocalPurchaseService> store = std::make_shared<LocalPurchaseService>();
    std::string lv10;
};

TEST_F(CarOfferPlay, ABoughtOfferParksItsCarAndTheRestWaitForTheOfferAddCarButton) {
    ASSERT_TRUE(host.RunUntil([this] { return host.IsShown("UIStart/CarOfferBtn/Root"); }, 70));
    EXPECT_EQ(host.TextOf("UIStart/CarOfferBtn/Root/TimeTipText"), "  00h  05m  00s");
    ASSERT_TRUE(host.Tap("UIStart/CarOfferBtn/Root"));
    host.RunFrames(40);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UICarsOffer"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIStart"));
    for (int dot = 1; dot <= 4; ++dot)
        EXPECT_TRUE(host.IsShown("UICarsOffer/Root/DotsTip/Dot_" + std::to_string(dot))) << dot;

    // The first offer's one car takes the free slot.
    Buy(1);
    EXPECT_EQ(CarOn(3), lv10);
    EXPECT_EQ(CarOfferMgr::OfferCarCount(), 0);
    EXPECT_FALSE(host.IsShown("UICarsOffer/Root/OfferScroll/ScrollContent/Offer_1"));
    EXPECT_FALSE(host.IsShown("UICarsOffer/Root/DotsTip/Dot_4"));

    // The day offer, scrolled to as its page is now the third: its five cars find no slot and wait.
    eng::GameObject* content = UiDriver::Find("UICarsOffer/Root/OfferScroll/ScrollContent");
    ASSERT_NE(content, nullptr);
    dynamic_cast<eng::RectTransform*>(content->transform())->SetAnchoredPosition({-2160, 0});
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UICarsOffer/Root/DotsTip/Dot_3/Selected"));
    Buy(4);
    EXPECT_EQ(CarOfferMgr::OfferCarCount(), 5);
    ASSERT_TRUE(host.Tap("UICarsOffer/Root/Close"));
    host.RunFrames(2);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    EXPECT_TRUE(host.IsShown("UIStart/AddOfferCarBtn"));
    EXPECT_FALSE(host.IsShown("UIStart/AddCarBtn"));
    EXPECT_EQ(host.TextOf("UIStart/AddOfferCarBtn/CountTip/CarCountText"), "5");
    EXPECT_TRUE(host.IsShown("UIStart/AddOfferCarBtn/DisableBG"));

    // A slot set free takes one waiting car per tap; with none free the tap offers the next slot.
    MergeInfoMgr::Instance().DeleteCar("Park_2");
    MergeInfoMgr::Instance().DeleteCar("Park_3");
    PlayManager::Instance()->RefleshPark();
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UIStart/AddOfferCarBtn/EnableBG"));
    ASSERT_TRUE(host.Tap("UIStart/AddOfferCarBtn"));
    host.RunFrames(2);
    ASSERT_TRUE(host.Tap("UIStart/AddOfferCarBtn"));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(2), lv10);
    EXPECT_EQ(CarOn(3), lv10);
    EXPECT_EQ(CarOfferMgr::OfferCarCount(), 3);
    EXPECT_EQ(host.TextOf("UIStart/AddOfferCarBtn/CountTip/CarCountText"), "3");
    EXPECT_TRUE(host.IsShown("UIStart/AddOfferCarBtn/DisableBG"));
    ASSERT_TRUE(host.Tap("UIStart/AddOfferCarBtn"));
    host.RunFrames(2);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIUnlockPark"));
    EXPECT_EQ(CarOfferMgr::OfferCarCount(), 3);
}

}  // namespace
