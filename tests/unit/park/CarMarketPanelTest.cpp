// The market rows' build states and the coin text, and the model grid's sale of a model: what the
// player is offered always follows the stores as they are now.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "park/CarMarketPanel.h"
#include "park/UICarMarket.h"
#include "park/UICollection.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class CarMarketPanelTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    // Looks for the row by its level among inactive objects too, and gives a null pointer when the
    // panel has no such row.
    MarketRow* Row(int lv) {
        UIBase* panel = UIManager::GetUI("UICarMarket");
        for (MarketRow* row : panel->ThisPanel->GetComponentsInChildren<MarketRow>(true))
            if (row->CarLv == lv) return row;
        return nullptr;
    }
};

}  // namespace

// The cases cover the digits after the point: trailing zeros are dropped (1230 gives 1.23k) but
// zeros in between are kept (1005 gives 1.005k). INT64_MIN is included because its positive
// counterpart does not fit in 64 signed bits, so turning the sign first would overflow.
TEST(MoneyStrExchange, WritesThousandsWithUpToThreeDecimalsAndASign) {
    struct Case {
        std::int64_t coins;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {1200, "1.2k"},
        {1230, "1.23k"},
        {1005, "1.005k"},
        {12345, "12.345k"},
        {25000, "25k"},
        {100000, "100k"},
        {-1500, "-1.5k"},
        {-7, "-7"},
        {INT_MIN, "-2147483.648k"},
        {INT64_MIN, "-9223372036854775.808k"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarketRow::MoneyStrExchange(c.coins), c.text) << c.coins;
}

TEST_F(CarMarketPanelTest, ARowShowsItsBuildRunningThenReadyWithoutReopeningAndSetsTheGuideSteps) {
    // With a best level of 6, level 4 is within what coins can buy.
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(6);
    UIManager::ShowUI("UICarMarket");
    host.RunFrames(2);
    MarketRow* row = Row(4);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->BuyCarBtn->activeSelf()) << "no build: the gem button";
    EXPECT_FALSE(row->SkipDeveloping->activeSelf());
    EXPECT_FALSE(row->ReadyBtn->activeSelf());

    // Starts the build with coins. The row has to change within this call, as no frame runs before
    // the checks.
    row->OnClickPurchaseCar(4);
    EXPECT_EQ(BuyCarMgr::Instance().FSkipCarLv(), 4);
    EXPECT_TRUE(row->SkipDeveloping->activeSelf());
    EXPECT_TRUE(row->DevelopingTip->activeSelf());
    // The gem button stays during the build and goes only when the car is ready.
    EXPECT_TRUE(row->BuyCarBtn->activeSelf());
    EXPECT_TRUE(row->InUpdateTimeTip);
    EXPECT_EQ(BuyCarMgr::Instance().ClickedSkipGuide(), 0);

    // A whole day outlasts the build. The two frames then let the open row notice it by itself.
    host.AdvanceClock(24 * 3600);
    host.RunFrames(2);
    EXPECT_TRUE(row->ReadyBtn->activeSelf());
    EXPECT_FALSE(row->SkipDeveloping->activeSelf());
    EXPECT_FALSE(row->BuyCarBtn->activeSelf());
    EXPECT_EQ(BuyCarMgr::Instance().ClickedSkipGuide(), 1) << "the first build's skip guide is done";
}

TEST_F(CarMarketPanelTest, AModelOwnedSinceItWasSelectedIsNeverChargedFor) {
    const std::string model = MergeInfoMgr::Instance().GetCarIdByLv(2, 3);
    CarsDisplayMgr::Instance().DisplayCar(model);
    UIManager::ShowUI("UICollection");
    host.RunFrames(2);
    // The panel's cells are searched with the inactive ones included, so the match must also be
    // active to be the cell a player can tap.
    auto* grid = dynamic_cast<UICollection*>(UIManager::GetUI("UICollection"));
    CollectionCell* cell = nullptr;
    for (CollectionCell* c : grid->ThisPanel->GetComponentsInChildren<CollectionCell>(true))
        if (c->UnlockInfo.CarId == model && c->gameObject()->activeSelf()) cell = c;
    ASSERT_NE(cell, nullptr);
    cell->OnClick();
    // The sale is offered at this point, which is what makes the later refusal meaningful.
    EXPECT_TRUE(grid->Child("UnlockByCoin")->activeSelf());

    // Owned meanwhile (a merge, a star reward): the sale is gone and no gems are taken.
    MergeInfoMgr::Instance().AddMergedOutCar(model, 2);
    // Set after the car was added, so the balance compared below is affected by the unlock click
    // alone.
    Prefs().SetPlayerDiamond(100);
    // The click has to look up ownership again, since the panel still holds the selection made
    // before the car was owned. It then swaps the sale for the equip button.
    grid->OnClickUnlock();
    EXPECT_EQ(Prefs().PlayerDiamond(), 100);
    EXPECT_FALSE(grid->Child("UnlockByCoin")->activeSelf());
    EXPECT_TRUE(grid->Child("EquipBtn")->activeSelf());
    // And a cell that still carries its old look is read afresh when it is picked.
    cell->OnClick();
    EXPECT_FALSE(grid->Child("UnlockByCoin")->activeSelf());
}
