// The shop panels on their own: the gem shop's video chances, the result panel's rows, the no-ads
// panels closing once no-ads is bought, and the piggy bank's figures.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/GemVideoChanceMgr.h"
#include "monetisation/PiggyBankMgr.h"
#include "monetisation/PurchaseCallBack.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "platform/PurchaseService.h"
#include "tests/support/GameHost.h"
#include "tests/support/UiDriver.h"

namespace {

// The first scene is launched for each test, and panels are then opened by tag and read through
// the host by object path. Most tests call the delegate, purchase callback or setting behind a
// panel directly, so no ad is played and no store purchase is made, and then check the visible
// rows, texts and saved counts.
class ShopPanels : public ::testing::Test {
protected:
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(2);
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // Gives null when the gem shop, its VideoBtn child or the component is absent, so a caller has
    // to open the shop first and check the result.
    RewardAdBtnMgr* VideoButton() {
        UIBase* shop = UIManager::GetUI("UIGemShop");
        eng::GameObject* button = shop ? shop->Child("VideoBtn") : nullptr;
        return button ? button->GetComponent<RewardAdBtnMgr>() : nullptr;
    }

    GameHost host;
};

}  // namespace

TEST_F(ShopPanels, TheGemVideoPaysThreeGemsPerChanceAndStopsAtNone) {
    UIManager::ShowUI("UIGemShop");
    RewardAdBtnMgr* video = VideoButton();
    ASSERT_TRUE(video && video->RewardDelegate && video->TryClickDelegate);
    GemVideoChanceMgr::Instance().SetGemVideoLeftChance(1);
    const int gems = Prefs().PlayerDiamond();
    // The two hooks are called by hand in the order of a real press: first the question whether a
    // video may be asked for, then the reward. With one chance left the answer is yes, and it is
    // the reward that spends the chance.
    EXPECT_TRUE(video->TryClickDelegate());
    video->RewardDelegate();
    EXPECT_EQ(Prefs().PlayerDiamond(), gems + 3);
    EXPECT_EQ(GemVideoChanceMgr::Instance().GemVideoLeftChance(), 0);
    // The chance count changes at once, but the row's on and off pictures are read only after
    // frames have let the panel catch up.
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UIGemShop/Root/GemContent/VideoRow/VideoGemOff"));
    EXPECT_FALSE(host.IsShown("UIGemShop/Root/GemContent/VideoRow/VideoGem"));
    // No video is asked for at 0, and a reward arriving anyway pays nothing and goes no lower.
    EXPECT_FALSE(video->TryClickDelegate());
    // The reward is called although the try hook has just refused, which shows that the reward
    // checks the chances for itself and does not rely on the hook.
    video->RewardDelegate();
    EXPECT_EQ(Prefs().PlayerDiamond(), gems + 3);
    EXPECT_EQ(GemVideoChanceMgr::Instance().GemVideoLeftChance(), 0);
}

TEST_F(ShopPanels, TheGemShopsNoAdsRowShowsTheStoresPrice) {
    UIManager::ShowUI("UIGemShop");
    host.RunFrames(2);
    // The expected text is taken from the store's own product, so the test holds whatever currency
    // or price that service reports.
    auto product = PurchaseService::Current()->FindProduct("noads_6.99");
    ASSERT_TRUE(product);
    EXPECT_EQ(host.TextOf("UIGemShop/Root/GemContent/NoAds/Buy/Label"), product->localizedPriceString);
}

TEST_F(ShopPanels, ABundleShowsItsFourResultRowsAndOkLeadsHome) {
    PurchaseCallBack::Instance()->OnJudgeSuccess(StoreProduct{"bundle_6.99_v3", 7.99, "EUR", "t-1"});
    host.RunFrames(40);
    for (const char* row : {"NoadsTip", "CoinsTip", "SkipAdTicket", "EnergyTip"})
        EXPECT_TRUE(host.IsShown(std::string("UIPurchaseSuccess/Root/") + row)) << row;
    EXPECT_EQ(host.TextOf("UIPurchaseSuccess/Root/EnergyTip/Content/Count"), "x14 Days");
    EXPECT_EQ(host.TextOf("UIPurchaseSuccess/Root/SkipAdTicket/Content/Count"), "x7");
    // The next purchase clears the rows first.
    PurchaseCallBack::Instance()->OnJudgeSuccess(StoreProduct{"skip_1.99_v3", 2.99, "EUR", "t-2"});
    host.RunFrames(2);
    EXPECT_FALSE(host.IsShown("UIPurchaseSuccess/Root/CoinsTip"));
    EXPECT_TRUE(host.IsShown("UIPurchaseSuccess/Root/SkipAdTicket"));
    // The tap waits for these frames, as the other tests do before tapping a panel they have just
    // shown.
    host.RunFrames(40);
    ASSERT_TRUE(host.Tap("UIPurchaseSuccess/Root/OkBtn"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPurchaseSuccess"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

TEST_F(ShopPanels, TheNoAdsPanelsCloseTheFrameAfterNoAdsIsBought) {
    UIManager::ShowUI("UILimitedNoads");
    UIManager::ShowUI("UINoadsFailed");
    host.RunFrames(2);
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UINoadsFailed"));
    // The saved flag is set directly, with no purchase and no message, so the panels have to
    // notice the change themselves as frames run.
    Prefs().SetAdsFree(1);
    host.RunFrames(2);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UINoadsFailed"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UILimitedNoads"));
}

TEST_F(ShopPanels, TheRetryPanelShowsTheButtonOfItsMessage) {
    UIManager::ShowUI("UINoadsFailed");
    // The key of the message picks the button, so 6.99 shows Purchase_6.99. The value is an empty
    // std::any, because nothing but the key carries the choice.
    MessageMgr::SendMessage("UINoadsFailed", MessageKeyValue("6.99", std::any()));
    host.RunFrames(40);
    EXPECT_TRUE(host.IsShown("UINoadsFailed/Root/BtnContent/Purchase_6.99"));
    EXPECT_FALSE(host.IsShown("UINoadsFailed/Root/BtnContent/Purchase_3.49"));
    ASSERT_TRUE(host.Tap("UINoadsFailed/Root/Close"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UINoadsFailed"));
}

TEST_F(ShopPanels, ThePiggyPanelShowsWhatTheBankHoldsAndItsValue) {
    struct Case {
        int results;
        std::string energy, progress, value;
    };
    // The bank is full at 150, so 70 is 46.7 percent and shows as 47%. The value is twice the
    // rounded figure, 94%; doubling before rounding would give 93%. A full bank gives 100% and
    // 200%.
    for (const Case& c : {Case{1, "x70", "47%", "94%"}, Case{3, "x150", "100%", "200%"}}) {
        SCOPED_TRACE(c.results);
        // The saved energy outlives a pass of the loop, so it is emptied first. Otherwise the
        // second case would start from the 70 left by the first.
        eng::PlayerPrefs::SetInt("PiggyBank_CurBankEnergy", 0);
        for (int i = 0; i < c.results; ++i)
            PiggyBankMgr::Instance().AddEnergy();
        UIManager::ShowUI("UIPiggyBank");
        // No frame runs after ShowUI, so the texts have to be filled in while the panel opens.
        EXPECT_EQ(host.TextOf("UIPiggyBank/Root/EnergyText"), c.energy);
        EXPECT_EQ(host.TextOf("UIPiggyBank/Root/Progress/ProgressRate"), c.progress);
        EXPECT_EQ(host.TextOf("UIPiggyBank/Root/TipText"),
                  "You will get <color=#70FDFF>" + c.value + "</color> value if you\nbreak the Piggy Bank now");
        UIManager::HideUI("UIPiggyBank");
    }
}

TEST_F(ShopPanels, TheFirstPurchaseTipSlidesIntoItsPlaceAboveTheRows) {
    struct Shop {
        const char* tag;
        const char* topRow;
    };
    for (const Shop& shop : {Shop{"UIGemShop", "UIGemShop/Root/GemContent/GemItem_1"},
                             Shop{"UIEnergyShop", "UIEnergyShop/Root/EnergyContent/EnergyItem_1"}}) {
        SCOPED_TRACE(shop.tag);
        UIManager::ShowUI(shop.tag);
        // The position is measured only once both movements are over. Read earlier, the tip or the
        // row could still be on its way and the comparison would mean nothing.
        host.RunFrames(70);  // the rows' entry and then the tip's
        const std::string tip = std::string(shop.tag) + "/Root/PurchaseTipSpot/PurchaseTextTip";
        ASSERT_TRUE(host.IsShown(tip));
        eng::Vector2 tipAt, rowAt;
        // Both points are in screen space, so the tip and the row can be compared although they
        // sit under different parents.
        ASSERT_TRUE(UiDriver::ScreenPointOf(tip, tipAt));
        ASSERT_TRUE(UiDriver::ScreenPointOf(shop.topRow, rowAt));
        // Above the top row's upper half (screen y grows upwards), not over the rows.
        EXPECT_GT(tipAt.y, rowAt.y + 150) << tipAt.y << " vs " << rowAt.y;
        UIManager::HideUI(shop.tag);
    }
}
