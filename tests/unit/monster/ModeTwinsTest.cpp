// The park economy's families run against the normal and the Monster configuration alike: each
// test is one behaviour, each mode a row of what differs (slot count, starter, keys, top add-car
// level, revealed colours, pop-up, slot opened by a high level, drop priority, sweep), so a
// difference between the modes is a value in the table below, not a second test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/UIDeleteCar.h"
#include "engine/core/Player.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "monster/MonsterBuyCarMgr.h"
#include "monster/MonsterCarsDisplayMgr.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterFreeCarPurchaseMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterParkInfo.h"
#include "monster/MonsterParksUnlockMgr.h"
#include "park/CarCollectionGrid.h"
#include "park/CarMarketPanel.h"
#include "park/DragCarInfo.h"
#include "park/FreeCarPurchaseMgr.h"
#include "park/ParkCarDrag.h"
#include "park/ParkInfo.h"
#include "tests/unit/park/BoardRowKit.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

// One row of the table. The managers are reached through functions returning their shared base
// types, so a test never names a concrete manager and the instance is looked up at the time of the
// call, not when the constants are built. Both rows fill the fields by position: a new field must
// go into the same place in each, and neighbouring ints and bools would swap without a compile
// error.
struct Mode {
    const char* name;
    ParkStore& (*store)();
    MergeCarUpgradeStore& (*upgrade)();
    CarsEquipStore& (*equip)();
    CarsDisplayStore& (*display)();
    ParkUnlockTimer& (*timer)();
    CarMarketStore& (*market)();
    FreeCarPurchaseStore& (*chances)();
    ParkBoardPolicy& (*board)();
    // Adds the mode's slot and drag components to a slot object; the board component to its object.
    ParkSlot* (*addSlot)(eng::GameObject*);
    // A function pointer as well, because the component type differs by mode while the test only
    // needs the base it returns.
    ParkBoard* (*addBoard)(eng::GameObject*);

    // What differs.
    size_t slots;
    // Id of the truck parked in the first six slots of a new park; it is also the first owned id
    // and the one equipped at level 1.
    std::string starter;
    // Put in front of every saved key these tests read or write; it is empty for the normal park,
    // whose keys have no prefix.
    std::string keyPrefix;
    // Last level of the add-car ladder; adding cars there still works but no longer raises the
    // level.
    int topAddCarLv;
    // Colours shown besides colour 1 when a level's truck is first owned, in the order in which
    // the display list is expected to hold them.
    std::vector<int> revealedColors;
    std::string newCarPanel;
    std::string unlockPanel;
    // Message channel that carries the id of the slot the unlock panel is to open.
    std::string unlockChannel;
    std::string marketPanel;
    std::string collectionPanel;
    // Number of active cells the collection panel has once it is open; inactive ones are not
    // counted.
    size_t collectionCells;
    // Price of the level 2 model in the collection, in gems or coins depending on the next field.
    int collectionPrice;
    bool collectionInGems;
    // Whether owning a new id of the level set by cfg_initParkingPlace also opens a locked slot.
    bool highLevelOpensSlot;
    // Which wins when a truck is released over both the armed bin and a slot: true sells it, false
    // parks it.
    bool binBeforeTarget;
    // Whether one auto-merge pass takes all matching pairs or just one.
    bool sweepsEveryPair;
};

// The mode's slot and drag types are fixed by the template arguments, so each instantiation has
// the plain signature that Mode::addSlot stores. The drag component goes onto the same object,
// after the slot.
template <class Slot, class Drag>
ParkSlot* AddSlot(eng::GameObject* go) {
    auto* slot = go->AddComponent<Slot>();
    go->AddComponent<Drag>();
    return slot;
}
template <class Board>
ParkBoard* AddBoard(eng::GameObject* go) {
    return go->AddComponent<Board>();
}

// Values follow the field order of Mode. The last four flags read: collection priced in gems, a
// high level opens a slot, the bin wins over a target, and one pair per auto-merge pass.
const Mode kNormal{"Normal",
                   []() -> ParkStore& { return MergeInfoMgr::Instance(); },
                   []() -> MergeCarUpgradeStore& { return MergeCarUpgradeMgr::Instance(); },
                   []() -> CarsEquipStore& { return CarsEquipMgr::Instance(); },
                   []() -> CarsDisplayStore& { return CarsDisplayMgr::Instance(); },
                   []() -> ParkUnlockTimer& { return ParksUnlockMgr::Instance(); },
                   []() -> CarMarketStore& { return BuyCarMgr::Instance(); },
                   []() -> FreeCarPurchaseStore& { return FreeCarPurchaseMgr::Instance(); },
                   &NormalParkBoard,
                   &AddSlot<ParkInfo, ParkCarDragCollider>,
                   &AddBoard<ParkManager>,
                   33,
                   "Morva",
                   "",
                   16,
                   {2, 3, 4},
                   "UINewCarUnlock",
                   "UIUnlockPark",
                   "UnlockPark",
                   "UICarMarket",
                   "UICollection",
                   68,
                   60,
                   true,
                   true,
                   true,
                   false};

// The last four flags are the reverse of the normal park's: coins, no slot opened by a level, the
// target wins over the bin, and every pair in one pass. With 18 slots and 16 open at the start,
// only two are left to unlock.
const Mode kMonster{"Monster",
                    []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); },
                    []() -> MergeCarUpgradeStore& { return MonsterMergeCarUpgradeMgr::Instance(); },
                    []() -> CarsEquipStore& { return MonsterCarsEquipMgr::Instance(); },
                    []() -> CarsDisplayStore& { return MonsterCarsDisplayMgr::Instance(); },
                    []() -> ParkUnlockTimer& { return MonsterParksUnlockMgr::Instance(); },
                    []() -> CarMarketStore& { return MonsterBuyCarMgr::Instance(); },
                    []() -> FreeCarPurchaseStore& { return MonsterFreeCarPurchaseMgr::Instance(); },
                    &MonsterParkBoard,
                    &AddSlot<MonsterParkInfo, MonsterParkCarDragCollider>,
                    &AddBoard<MonsterParkManager>,
                    18,
                    "Doggy Monster Truck Preset",
                    "Monster_",
                    15,
                    {2, 3},
                    "UIMonsterNewCarUnlock",
                    "UIMonsterUnlockPark",
                    "MonsterUnlockPark",
                    "UIMonsterCarMarket",
                    "UIMonsterCollection",
                    15,
                    8000,
                    false,
                    false,
                    false,
                    true};

// Runs each TEST_P once per mode. Tests reach the mode through M() and write their expectations
// from its fields, so a check that holds for one park only has to be expressed as a field, not as
// a test on the mode's name.
class ModeTwinsTest : public EconomyTest, public ::testing::WithParamInterface<Mode> {
protected:
    const Mode& M() const { return GetParam(); }
    ParkStore& Store() const { return M().store(); }
    // Asks the mode's own table for the id, so tests speak of levels and work with either park's
    // trucks. Colour 1 is the model a level has by default.
    std::string Car(int lv, int colour = 1) const { return Store().GetCarIdByLv(lv, colour); }

    // Four slots of the mode's board in a row over the saved slots Park_1..Park_4, holding the
    // given car levels (0 for none), and the drag receiver.
    void BuildBoard(const std::vector<int>& levels) {
        // Only the slots given are overwritten; the rest of the park keeps what the launch laid
        // out. Levels are indexed from 0 but slots are named from 1, so levels[0] goes to Park_1.
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string id = "Park_" + std::to_string(i + 1);
            // An empty slot is an empty car id with level -1 and no parked car, and it is open so
            // that a truck can be dropped there.
            ParkUnit unit{id, "", -1, false, true};
            if (levels[i] > 0) unit = {id, Car(levels[i]), levels[i], true, true};
            // This is the ordinary update, so a truck id not owned before also brings the effects
            // of a new id, the pop-up among them. It runs before the board is built over these
            // slots.
            Store().UpdateParkInfo(unit);
        }
        row.Build(host, levels.size(), M().addSlot, M().addBoard);
        slots = row.slots;
        board = row.board;
    }
    // Slots count from 1 here, matching the Park_ names.
    std::string CarOn(size_t n) const { return row.CarOn(n); }
    ParkSlotDrag* Drag(size_t n) const { return row.Drag(n); }
    // Lifts slot n's car, holds it over slot "over" (or far beside the board for 0), releases it.
    void DropOn(size_t n, size_t over) { row.DropOn(host, n, over); }

    BoardRow row;
    std::vector<ParkSlot*> slots;
    ParkBoard* board = nullptr;
};

}  // namespace

TEST_P(ModeTwinsTest, TheFirstParkHasTheModesSlotsStarterTrucksAndKeys) {
    LaunchGame();
    const ::ParkUnits& park = Store().ParkUnits();
    ASSERT_EQ(park.parkUnits.size(), M().slots);
    for (size_t i = 0; i < park.parkUnits.size(); ++i) {
        const ParkUnit& unit = park.parkUnits[i];
        EXPECT_EQ(unit.ParkId, "Park_" + std::to_string(i + 1));
        // i is zero-based: i < 16 opens Park_1 to Park_16, and i < 6 below puts the starter on
        // Park_1 to Park_6.
        EXPECT_EQ(unit.Unlocked, i < 16) << unit.ParkId;
        EXPECT_EQ(unit.CarId, i < 6 ? M().starter : "") << unit.ParkId;
    }
    EXPECT_EQ(Store().MergedOutCars(), std::vector<std::string>{M().starter});
    EXPECT_EQ(eng::PlayerPrefs::GetInt(M().keyPrefix + "InitedFirstCar"), 1);
    EXPECT_NE(Saved(M().keyPrefix + "ParkInfomation"), "");
    EXPECT_EQ(M().upgrade().MergedOutCarMaxLv(), 1);
    EXPECT_EQ(M().equip().GetEquippedIdByLv(1), M().starter);
    // The starter comes first, then level 1 in each further revealed colour: four ids in the
    // normal park, three in the Monster one.
    std::vector<std::string> shown{M().starter};
    for (int colour : M().revealedColors)
        shown.push_back(Car(1, colour));
    EXPECT_EQ(M().display().DisplayedIds(), shown);
    // The other mode's keys are untouched by this park's first run only through its own prefix.
    EXPECT_EQ(M().timer().CurrentLockParkId(), "Park_17");
}

TEST_P(ModeTwinsTest, TheAddCarLadderDrawsFromItsRowAndShowsMaxAtItsTopLevel) {
    LaunchGame();
    MergeCarUpgradeStore& upgrade = M().upgrade();
    // The row is held while the ladder moves on, so all the draws below are compared with the row
    // they came from and not with the one reached at the end.
    const MergeCarUpgradeUnit* first = upgrade.CurLvUpgradeUnit();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(upgrade.AddCarCost(), first->Cost);
    const int times = first->Upgarde_Times;
    for (int i = 0; i < times; ++i) {
        const int lv = upgrade.AddCar();
        // Levels start at 1 and rates at index 0, so level 3 is looked up at Rates[2]. A level
        // whose rate is zero must never be drawn.
        EXPECT_GT(first->Rates[static_cast<size_t>(lv - 1)], 0.0f) << "drawn level " << lv;
    }
    // The number of cars the first row asks for is exactly what takes the ladder from level 1 to
    // 2.
    EXPECT_EQ(upgrade.MergeLv(), 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(M().keyPrefix + "MergeCarLv"), 2);

    // Writing the saved level and loading again jumps straight to the top row, without playing
    // through the ones between.
    eng::PlayerPrefs::SetInt(M().keyPrefix + "MergeCarLv", M().topAddCarLv);
    upgrade.LoadConfig();
    EXPECT_EQ(upgrade.UpgradeText(), "Max Lv");
    EXPECT_EQ(upgrade.UpgradeProgress(), 0.0f);
    upgrade.AddCar();
    EXPECT_EQ(upgrade.MergeLv(), M().topAddCarLv) << "the top row never advances";
}

TEST_P(ModeTwinsTest, ANewlyOwnedIdBringsItsModesEffects) {
    // The value does two jobs. It leaves Park_4 locked, where the usual 16 open slots would hide
    // the effect, and it makes level 3 the one whose first truck can open a slot.
    SetRemote("cfg_initParkingPlace", "3");
    LaunchGame();
    // Starting from no free purchase and a best level of 5 makes the changes visible: the new id
    // must bring the chance back to 1 and set the level to 3.
    M().chances().SetCarPurchaseByFreeLeftTimes(0);
    M().upgrade().SetMergedOutCarMaxLv(5);
    Store().UpdateParkInfo({"Park_2", Car(3), 3, true, true});

    EXPECT_TRUE(Store().IsCarMergedOut(Car(3)));
    EXPECT_TRUE(M().equip().IsCarEquipped(Car(3)));
    host.RunFrames(20);  // the normal pop-up waits a tenth of a second after a merge
    EXPECT_TRUE(UIManager::IsUIActiveByTag(M().newCarPanel));
    EXPECT_EQ(M().upgrade().MergedOutCarMaxLv(), 3) << "the level of the new id, even below the best";
    EXPECT_EQ(M().chances().CarPurchaseByFreeLeftTimes(), 1);
    EXPECT_EQ(M().chances().CarPurchaseByVideoLeftTimes(), 5);
    // Colour 4 is asked in both modes: the normal park reveals it, the Monster park must not.
    for (int colour : {2, 3, 4}) {
        const bool revealed = std::find(M().revealedColors.begin(), M().revealedColors.end(), colour) !=
                              M().revealedColors.end();
        EXPECT_EQ(M().display().CarDisplay(Car(3, colour)), revealed) << "colour " << colour;
    }
    // A first-owned level at "cfg_initParkingPlace" opens a slot in the normal park only.
    EXPECT_EQ(Store().GetParkUnitInfo("Park_4")->Unlocked, M().highLevelOpensSlot);

    // An id owned already only shows it: no second pop-up, best level kept.
    UIManager::HideUI(M().newCarPanel);
    // A best level of 7 exposes a wrong second run of the new-id effects, which would pull it down
    // to 3.
    M().upgrade().SetMergedOutCarMaxLv(7);
    Store().UpdateParkInfo({"Park_3", Car(3), 3, true, true});
    host.RunFrames(20);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(M().newCarPanel));
    EXPECT_EQ(M().upgrade().MergedOutCarMaxLv(), 7);
}

TEST_P(ModeTwinsTest, DropsMergeSwapAndMoveAndTheBinYieldsToATargetOnlyInTheMonsterPark) {
    LaunchGame();
    // Slots 1 to 4 go from 1,1,2,empty to empty,2,2,empty by the merge, then to empty,2,empty,2 by
    // the move. A level 3 truck is then put on slot 1, and the swap leaves 2,3,empty,2.
    BuildBoard({1, 1, 2, 0});
    DropOn(1, 2);  // same truck: merge
    EXPECT_EQ(CarOn(2), Car(2));
    EXPECT_EQ(CarOn(1), "");
    EXPECT_EQ(Store().GetParkUnitInfo("Park_2")->CarLv, 2);
    DropOn(3, 4);  // empty target: move
    EXPECT_EQ(CarOn(4), Car(2));
    EXPECT_FALSE(Store().GetParkUnitInfo("Park_3")->ParkedCar);
    // This changes the saved slot only; the board shows the new truck after the refresh, which has
    // to come before the drag.
    Store().UpdateParkInfo({"Park_1", Car(3), 3, true, true});
    board->RefleshParks();
    DropOn(1, 2);  // another level: swap
    EXPECT_EQ(CarOn(2), Car(3));
    EXPECT_EQ(CarOn(1), Car(2));

    // Over the armed bin with a target slot under the truck.
    const int coins = Prefs().PlayerCoin();
    // Slot 3 is empty, so without the bin this drop would be a plain move. Both the bin and the
    // slot can take the truck, and the mode decides.
    UIDeleteCar::SetEnableDeleteCar(true);
    DropOn(1, 3);
    // The switch is static and would outlive this test, so it is turned off before any check.
    UIDeleteCar::SetEnableDeleteCar(false);
    if (M().binBeforeTarget) {
        EXPECT_EQ(CarOn(3), "");
        // The truck on slot 1 is the level 2 one left by the swap; its sale pays 100 coins.
        EXPECT_EQ(Prefs().PlayerCoin(), coins + 100);
    } else {
        EXPECT_EQ(CarOn(3), Car(2));
        EXPECT_EQ(Prefs().PlayerCoin(), coins);
    }
}

TEST_P(ModeTwinsTest, OneAutoMergePassMergesOnePairOrEveryPair) {
    LaunchGame();
    BuildBoard({1, 1, 1, 1});
    // The hooks are taken by reference from the mode's board policy, not from this board, so the
    // replacement must be undone or it would reach beyond this pass.
    ParkBoardHooks& hooks = M().board().hooks;
    auto wanted = hooks.autoMergeWanted;
    hooks.autoMergeWanted = [](const ParkBoard&) { return true; };
    board->AutoMergeListener();
    // Put back before the loop, so the calls there finish the pass already begun and are not
    // forced to start another. In the normal park slots 3 and 4 would otherwise merge as well.
    hooks.autoMergeWanted = wanted;
    EXPECT_EQ(board->AMInfos.size(), M().sweepsEveryPair ? 2u : 1u);
    // The limit of 60 frames lets a pass that never ends fail on the checks below instead of
    // hanging the run.
    for (int i = 0; i < 60 && board->InAutoMerge(); ++i) {
        host.RunFrames(1);
        board->AutoMergeListener();
    }
    EXPECT_EQ(CarOn(1), Car(2));
    // The merged truck stands on the first slot of its pair. The sweep gives level 2 on slots 1
    // and 3 and does not go on to merge those two in the same pass.
    EXPECT_EQ(CarOn(3), M().sweepsEveryPair ? Car(2) : Car(1));
}

TEST_P(ModeTwinsTest, TheVideoUnlockOfTheSlotInLineMovesTheTimerOn) {
    LaunchGame();
    ParkUnlockTimer& timer = M().timer();
    ASSERT_EQ(timer.CurrentLockParkId(), "Park_17");
    UIManager::ShowUI(M().unlockPanel);
    // The panel has to be told which slot it is for; the message names the slot in line before the
    // video is watched.
    MessageMgr::SendMessage(M().unlockChannel, MessageKeyValue("ParkId", std::string("Park_17")));
    ASSERT_TRUE(WatchVideo(M().unlockPanel, "Root/UnlockByVideo"));
    EXPECT_TRUE(Store().GetParkUnitInfo("Park_17")->Unlocked);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(M().unlockPanel));
    EXPECT_EQ(timer.CurrentLockParkId(), "Park_18");
    // The next slot is in line but its wait has not begun; that takes the StartUnlock below.
    EXPECT_EQ(timer.LockingParkState(), LockingParkState::Lock);
    timer.StartUnlock();
    host.AdvanceClock(24 * 3600.0);
    // Moving the clock opens nothing by itself; the timer sees the elapsed day when frames run.
    host.RunFrames(2);
    EXPECT_TRUE(Store().GetParkUnitInfo("Park_18")->Unlocked);
    // The normal park goes on to Park_19. The Monster park ends at 18, so an empty id is saved for
    // no slot left.
    EXPECT_EQ(Saved(M().keyPrefix + "CurrentLockParkId"), M().slots > 18 ? "Park_19" : "");
}

TEST_P(ModeTwinsTest, TheMarketSellsReachedLevelsForGemsAndNeverALevelWithoutAPrice) {
    LaunchGame();
    CarMarketStore& market = M().market();
    EXPECT_GT(market.GetPriceByCarLv(1), 0);
    EXPECT_EQ(market.GetPriceByCarLv(99), -1);
    Prefs().SetPlayerDiamond(1000);
    CarMarketStore::FailPurchaseType fail = CarMarketStore::FailPurchaseType::None;
    std::optional<std::string> slot = "Park_7";
    // A missing price is -1, which a bare comparison with 1000 gems would accept as affordable.
    // The purchase must be refused and the gems left alone.
    EXPECT_FALSE(market.EnablePurchase(market.GetPriceByCarLv(99), CarMarketStore::PurchaseType::Gems, fail));
    EXPECT_EQ(Prefs().PlayerDiamond(), 1000);
    // Park_7 is the first slot after the six starters, open and empty.
    market.PurchaseCarDirectly(2, *slot);
    EXPECT_EQ(Store().GetParkUnitInfo("Park_7")->CarId, Car(2));
    EXPECT_TRUE(Store().IsCarMergedOut(Car(2)));
}

// Tests written after this line are covered too, since googletest expands the parameters only when
// the run starts. The mode's name ends each test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothParks, ModeTwinsTest, ::testing::Values(kNormal, kMonster),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(ModeTwinsTest, AnUnreadableSavedParkIsKeptAsideAndLaidOutAgainAndUnknownTrucksShowAsTheirLevel) {
    // JSON cut off in the middle of a value, as a half-written save would be.
    const std::string broken = "{\"parkUnits\": [{\"ParkId\": ";
    eng::PlayerPrefs::SetString(M().keyPrefix + "ParkInfomation", broken);
    // Marks the first run as done, so the new layout has to come from handling the unreadable text
    // and not from the ordinary first start.
    eng::PlayerPrefs::SetInt(M().keyPrefix + "InitedFirstCar", 1);
    LaunchGame();
    // The broken text is kept unchanged under a key of its own before the park key is used again.
    EXPECT_EQ(Saved(M().keyPrefix + "ParkInfomation_Damaged"), broken);
    EXPECT_EQ(Store().ParkUnits().parkUnits.size(), M().slots);
    EXPECT_EQ(Store().GetParkUnitInfo("Park_1")->CarId, M().starter);

    // A slot beyond the park and a truck id the table does not know: kept, shown as the level's truck.
    Store().UpdateParkInfo({"Park_40", "NoSuchTruck", 2, true, true});
    // Park_40 lies beyond both parks, 33 and 18 slots, so the update adds an entry instead of
    // changing one.
    EXPECT_EQ(Store().ParkUnits().parkUnits.size(), M().slots + 1);
    EXPECT_EQ(Store().GetParkUnitInfo("Park_40")->CarId, Car(2));
}

TEST_P(ModeTwinsTest, TheMarketListsReachedLevelsTheNextOnesNeedAndOneFreeRow) {
    // At 9 this setting does not limit the free row: min(9 + 1, 6) is 6, the best level reached,
    // and the free row is the level below it, 5.
    SetRemote("cfg_upgrade_maxLv", "9");
    LaunchGame();
    M().upgrade().SetMergedOutCarMaxLv(6);
    UIManager::ShowUI(M().marketPanel);
    host.RunFrames(2);
    std::vector<MarketRow*> rows =
        UIManager::GetUI(M().marketPanel)->ThisPanel->GetComponentsInChildren<MarketRow>(true);
    // Inactive rows are collected too, so those that carry no level are dropped first. From here
    // on rows[0] is level 1 and rows[4] is level 5.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](MarketRow* r) { return r->CarLv == 0; }),
               rows.end());
    ASSERT_EQ(rows.size(), static_cast<size_t>(Store().MaxLv() + 1));
    for (MarketRow* row : rows) {
        SCOPED_TRACE(row->CarLv);
        // With best level 6, rows 1 to 6 can be bought, row 7 only tells what it needs, and the
        // rest are hidden.
        EXPECT_EQ(row->gameObject()->activeSelf(), row->CarLv <= 7);
        if (row->CarLv > 7) continue;
        EXPECT_EQ(row->BuyContent->activeSelf(), row->CarLv <= 6);
        EXPECT_EQ(row->UnlockTip->gameObject()->activeSelf(), row->CarLv == 7);
        if (row->CarLv > 6) continue;
        EXPECT_EQ(row->FreeBtn->activeSelf(), row->CarLv == 5) << "min(9 + 1, 6) - 1";
        // Exactly one of the two buttons shows on a reached row: the free one on level 5, the gem
        // one on the others.
        EXPECT_NE(row->BuyCarBtn->activeSelf(), row->FreeBtn->activeSelf());
        EXPECT_FALSE(row->VideoBtn->activeSelf());
        EXPECT_FALSE(row->CoinBtn->activeSelf());
    }
    // The list ends under its last shown row, so it never scrolls on into the hidden ones.
    auto* content = dynamic_cast<eng::RectTransform*>(rows[0]->transform()->parent());
    auto* first = dynamic_cast<eng::RectTransform*>(rows[0]->transform());
    auto* next = dynamic_cast<eng::RectTransform*>(rows[1]->transform());
    ASSERT_TRUE(content && first && next);
    // The distance between the first two rows is one row's pitch; y falls as the list goes down,
    // hence first minus next. Seven rows are shown, so the content is seven pitches high.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 7 * (first->anchoredPosition().y - next->anchoredPosition().y));

    // A gem purchase parks the level's truck on the board's free slot; too few gems open the gem
    // shop instead. (The board stands in for the mode scene's level controller.)
    BuildBoard({1, 0, 0, 0});
    M().market().Hooks().releaseParkId = [this] { return board->GetReleaseParkId(); };
    MarketRow* second = rows[1];
    // The balance is exactly one purchase, so the first click leaves 0 and the second is sure to
    // find too few gems.
    Prefs().SetPlayerDiamond(second->GemPrice);
    second->OnClickBuyCar();
    EXPECT_EQ(Prefs().PlayerDiamond(), 0);
    EXPECT_EQ(Store().GetParkUnitInfo("Park_2")->CarId, Car(2));
    second->OnClickBuyCar();
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGemShop"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag(M().marketPanel));
    // The free row once; then its button is gone until a new id is owned.
    board->RefleshParks();
    // The refresh above lets the board see the bought truck on Park_2, so the next free slot is
    // Park_3.
    rows[4]->OnClickFree();
    EXPECT_EQ(Store().GetParkUnitInfo("Park_3")->CarLv, 5);
    EXPECT_FALSE(rows[4]->FreeBtn->activeSelf());
    EXPECT_EQ(M().chances().PurchasedFreeCar(), 1);
}

TEST_P(ModeTwinsTest, TheCollectionSellsAShownModelForItsPriceAndEquipsAnOwnedOne) {
    LaunchGame();
    const std::string model = Car(2);
    // The model is shown without being owned, the state in which the collection offers it for
    // sale.
    M().display().DisplayCar(model);
    UIManager::ShowUI(M().collectionPanel);
    host.RunFrames(2);
    auto* panel = dynamic_cast<CollectionPanel*>(UIManager::GetUI(M().collectionPanel));
    ASSERT_NE(panel, nullptr);
    std::vector<CollectionCell*> cells = panel->ThisPanel->GetComponentsInChildren<CollectionCell>(true);
    std::vector<CollectionCell*> made;
    // The search includes inactive cells, so only the active ones are kept for the count.
    for (CollectionCell* cell : cells)
        if (cell->gameObject()->activeSelf()) made.push_back(cell);
    ASSERT_EQ(made.size(), M().collectionCells);
    EXPECT_EQ(panel->SelectedCarInfo.CarId, M().starter);
    EXPECT_TRUE(made[0]->SelectedTip->activeSelf());

    CollectionCell* cell = nullptr;
    for (CollectionCell* c : made)
        if (c->UnlockInfo.CarId == model) cell = c;
    ASSERT_NE(cell, nullptr);
    cell->OnClick();
    EXPECT_EQ(panel->SelectedCarInfo.CarId, model);
    EXPECT_FALSE(made[0]->SelectedTip->activeSelf());

    auto setBalance = [&](int value) {
        if (M().collectionInGems)
            Prefs().SetPlayerDiamond(value);
        else
            Prefs().SetPlayerCoin(value);
    };
    auto balance = [&] { return M().collectionInGems ? Prefs().PlayerDiamond() : Prefs().PlayerCoin(); };
    // One short of the price: the purchase must fail and leave the balance as it was.
    setBalance(M().collectionPrice - 1);
    panel->OnClickUnlock();
    EXPECT_FALSE(Store().IsCarMergedOut(model));
    EXPECT_EQ(balance(), M().collectionPrice - 1);
    // A purchase that fails for lack of money may bring the gem shop up, so it is closed and the
    // collection shown again. The cell is clicked once more so that the purchase is for this model
    // whatever the reopened panel has selected.
    UIManager::HideUI("UIGemShop");
    UIManager::ShowUI(M().collectionPanel);
    cell->OnClick();
    setBalance(M().collectionPrice);
    panel->OnClickUnlock();
    EXPECT_TRUE(Store().IsCarMergedOut(model));
    // The balance was exactly the price, so anything but 0 means a wrong amount was taken.
    EXPECT_EQ(balance(), 0);
    EXPECT_TRUE(cell->HasCarBG->activeSelf());

    panel->EquipSelectedCar();
    EXPECT_EQ(M().equip().GetEquippedIdByLv(2), model);
    EXPECT_TRUE(cell->EquippedTip->activeSelf());
}
