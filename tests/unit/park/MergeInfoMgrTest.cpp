/*
 * Drives the park store through its whole life: the first park, cars placed and removed, first
 * ownership and its side effects, gift lookups, and saving and reloading. Slot changes go in
 * through UpdateParkInfo or AddCar, while AddMergedOutCar adds ownership alone. Results are read
 * from memory, from the saved strings and from the calls a HookRecorder notes. FirstRun must come
 * before a test that needs slots, because StartUp alone leaves the slot list empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>

#include "park/FreeCarPurchaseMgr.h"
#include "tests/unit/park/ParkTestFixture.h"

namespace {

class MergeInfoMgrTest : public ParkTest {};

// Cars of a level as the board parks them: owned already, so only shown and saved.
void OwnUpTo(int lv) {
    // Goes level by level from 1, so the saved ids and levels end up in ascending order. The base
    // id is dereferenced unchecked, so lv must lie inside the table.
    for (int level = 1; level <= lv; ++level)
        MergeInfoMgr::Instance().AddMergedOutCar(*MergeInfoMgr::Instance().GetBaseCarIDByLv(level), level);
}

}  // namespace

TEST_F(MergeInfoMgrTest, FirstParkOpensTheRemoteNumberOfSlotsAndParksSixStarterCars) {
    struct Case {
        const char* initParkingPlace;
        int unlocked;
    } cases[] = {{"16", 16}, {"4", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initParkingPlace);
        // The remote value has to be in place before FirstRun, which reads it while building the
        // slots.
        SetRemote("cfg_initParkingPlace", c.initParkingPlace);
        FirstRun();

        const auto& slots = Park().ParkUnits().parkUnits;
        ASSERT_EQ(slots.size(), 33u);
        for (int i = 0; i < 33; ++i) {
            EXPECT_EQ(slots[i].ParkId, "Park_" + std::to_string(i + 1));
            EXPECT_EQ(slots[i].Unlocked, i < c.unlocked) << i;
            const bool starter = i < 6;  // with 4 open slots, Park_5 and Park_6 hold cars but stay locked
            EXPECT_EQ(slots[i].ParkedCar, starter) << i;
            EXPECT_EQ(slots[i].CarId, starter ? "Morva" : "") << i;
            EXPECT_EQ(slots[i].CarLv, starter ? 1 : -1) << i;
        }
        // Six cars are parked but one id is saved: ownership is kept per id, not per parked car.
        EXPECT_EQ(Saved("MergedOutCarIds"), "Morva");
        EXPECT_EQ(Saved("MergedOutCarLvs"), "1");
        EXPECT_EQ(Park().InitedFirstCar(), 1);
        EXPECT_TRUE(CarsEquipMgr::Instance().IsCarEquipped("Morva"));
        for (const char* id : {"Morva", "Morva_Ruby", "Morva_Teal", "Morva_Gold"})
            EXPECT_TRUE(CarsDisplayMgr::Instance().CarDisplay(id)) << id;
        // The first park writes no best level and no fuel total of its own.
        EXPECT_FALSE(eng::PlayerPrefs::HasKey("MergedOutCarMaxLv"));
        EXPECT_FLOAT_EQ(CarFuelMgr::Instance().GameFuel(), CarFuelUpgradeMgr::Instance().GetCarFuel());

        ParkUnits saved;
        // Parses the saved text and compares it with the slots in memory, so a field lost in
        // saving would show up here.
        ASSERT_TRUE(eng::FromJsonText(Saved("ParkInfomation"), saved, "test"));
        EXPECT_EQ(saved.parkUnits, slots);

        // Built once: a second launch keeps it.
        Park().UpdateParkInfo(EmptySlot(1));
        // Park_1 was emptied just before. If the relaunch built the first park again, a starter
        // car would be back in it.
        Relaunch();
        EXPECT_FALSE(Park().ParkUnits().parkUnits[0].ParkedCar);
        EXPECT_EQ(Saved("MergedOutCarIds"), "Morva");

        // Wipes the saved data and the managers, so the second case gets a first park of its own.
        eng::PlayerPrefs::DeleteAll();
        Fresh();
    }
}

TEST_F(MergeInfoMgrTest, BeforeTheFirstParkEverySlotCountsAsUnlockedAndNothingCanBeSold) {
    StartUp();
    std::optional<std::string> locked = "x";
    // With no slots there is no locked one to find, so the answer is true and the "x" put in
    // beforehand is cleared.
    EXPECT_TRUE(Park().AllParkUnlocked(locked));
    EXPECT_FALSE(locked);
    EXPECT_FALSE(Park().EnableDeleteCar());
}

TEST_F(MergeInfoMgrTest, MergeIntoANewLevelFiveCarRunsEverySideEffectInOrder) {
    FirstRun();
    // Levels 1 to 4 are owned beforehand, so placing the two Tansy cars below counts as no first
    // ownership and Bramble is the one new car.
    OwnUpTo(4);
    Park().UpdateParkInfo(Slot(7, "Tansy", 4));
    Park().UpdateParkInfo(Slot(8, "Tansy", 4));
    // Starts at a value other than 1, so the check further down proves that the new car reset it.
    FreeCarPurchaseMgr::Instance().SetBuyCarTipClicked(5);
    const int entries = CarCollectionMgr::Instance().TotalCollection();
    std::vector<std::vector<std::any>> popups;
    MessageMgr::AddMsgListener("NewCarUnlock", [&](const MessageKeyValue& kv) {
        if (auto* info = kv.Get<std::vector<std::any>>()) popups.push_back(*info);
    });
    // Attached after the preparation, so the list holds just the calls of the merge itself.
    HookRecorder recorder(Park());

    // The board's merge: the target takes the equipped level-5 car, then the dragged slot empties.
    const std::string merged = *CarsEquipMgr::Instance().GetEquippedIdByLv(5);
    ASSERT_EQ(merged, "Bramble");
    // Filling the target triggers the side effects; emptying the dragged slot afterwards adds no
    // call to the list.
    Park().UpdateParkInfo(Slot(8, merged, 5));
    Park().UpdateParkInfo(EmptySlot(7));

    // The order matters as well as the content: the car is equipped before the pop-up, its three
    // other colours are shown next, and the best level is written before the refill.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"display Bramble", "fuel", "equip Bramble 5",
                                                        "popup Bramble 5", "display Bramble_Ruby",
                                                        "display Bramble_Teal", "display Bramble_Gold",
                                                        "maxLv 5", "refill", "afterNewCar Bramble 5"}));
    EXPECT_EQ(Saved("MergedOutCarIds"), "Morva&Pipkin&Sprocket&Tansy&Bramble");
    EXPECT_EQ(Saved("MergedOutCarLvs"), "1&2&3&4&5");
    EXPECT_EQ(CarsEquipMgr::Instance().GetEquippedIdByLv(5), "Bramble");
    EXPECT_EQ(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 5);
    // The collection grows by one entry for the new car, and that entry is the last one.
    EXPECT_EQ(CarCollectionMgr::Instance().TotalCollection(), entries + 1);
    EXPECT_EQ(CarCollectionMgr::Instance().CarsCollection()->Infos.back().CarLv, 5);
    EXPECT_NE(Saved("CarsCollectionStr"), "");
    EXPECT_EQ(FreeCarPurchaseMgr::Instance().BuyCarTipClicked(), 1);
    // 5 is below "cfg_initParkingPlace": no slot opens.
    EXPECT_EQ(Park().UnlockedParkedCount(), 16);

    ParkUnits saved;
    ASSERT_TRUE(eng::FromJsonText(Saved("ParkInfomation"), saved, "test"));
    EXPECT_EQ(saved.parkUnits[7], Slot(8, "Bramble", 5));
    EXPECT_EQ(saved.parkUnits[6], EmptySlot(7));

    // The pop-up in its merge form comes 0.1 s later.
    EXPECT_TRUE(popups.empty());
    // Eight frames are enough for the delay to run out.
    eng::Player::Get().RunFrames(8);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(popups[0][0]), "Bramble");
    EXPECT_EQ(std::any_cast<int>(popups[0][1]), 5);
    // The third value tells a merge (true) from a gift (false).
    EXPECT_TRUE(std::any_cast<bool>(popups[0][2]));
}

TEST_F(MergeInfoMgrTest, AnOwnedCarPlacedAgainIsOnlyShownAndSaved) {
    FirstRun();
    const std::string before = Saved("ParkInfomation");
    HookRecorder recorder(Park());
    // Morva is owned since the first park, so a further copy brings no equip, pop-up or best-level
    // call even though Park_9 was empty.
    Park().AddCar("Morva", 1, "Park_9");
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"display Morva"});
    EXPECT_EQ(Saved("MergedOutCarIds"), "Morva");
    EXPECT_NE(Saved("ParkInfomation"), before);
    EXPECT_EQ(Park().GetParkUnitInfo("Park_9"), Slot(9, "Morva", 1));
}

TEST_F(MergeInfoMgrTest, AnEmptiedSlotAndAnUnknownSlotAreStoredWithoutSideEffects) {
    FirstRun();
    HookRecorder recorder(Park());
    Park().UpdateParkInfo(EmptySlot(2));
    // An id that is not in the list is appended instead of dropped, which takes the 33 slots to
    // 34.
    Park().UpdateParkInfo({"Park_40", "", -1, false, false});
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_EQ(Park().ParkUnits().parkUnits.size(), 34u);
    EXPECT_EQ(Park().ParkUnits().parkUnits.back().ParkId, "Park_40");
    EXPECT_FALSE(Park().GetParkUnitInfo("Park_2")->ParkedCar);
}

TEST_F(MergeInfoMgrTest, AFirstOwnedCarOfLevelSixteenOrMoreOpensTheFirstLockedSlot) {
    FirstRun();
    HookRecorder recorder(Park());
    Park().UpdateParkInfo(Slot(3, "Aurelo", 16));
    // Slots 1 to 16 are open from the start, so Park_17 is the first locked one. The next new car
    // then opens Park_18, one slot for each car.
    EXPECT_TRUE(Park().GetParkUnitInfo("Park_17")->Unlocked);
    EXPECT_FALSE(Park().GetParkUnitInfo("Park_18")->Unlocked);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "unlockMission"), 1);
    Park().UpdateParkInfo(Slot(4, "Solenne", 17));
    EXPECT_TRUE(Park().GetParkUnitInfo("Park_18")->Unlocked);

    // Level 15, or a park with every slot open, opens nothing.
    Park().UpdateParkInfo(Slot(5, "Zephyrine", 15));
    EXPECT_FALSE(Park().GetParkUnitInfo("Park_19")->Unlocked);
    // With no locked slot left, even a newly owned level 16 car has nothing to open. The list is
    // cleared first, so the earlier unlocks do not count.
    Park().UnlockAllParks();
    recorder.calls.clear();
    Park().UpdateParkInfo(Slot(6, "Aurelo_Ruby", 16));
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "unlockMission"), 0);
}

TEST_F(MergeInfoMgrTest, TheBestLevelIsTheLevelOfTheLatestFirstOwnedCarEvenWhenLower) {
    FirstRun();
    Park().UpdateParkInfo(Slot(7, "Marlow", 10));  // an offer car
    EXPECT_EQ(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 10);
    // Level 9 replaces 10 because the value follows the latest newly owned car and is not a
    // running maximum.
    Park().UpdateParkInfo(Slot(8, "Ostrel", 9));
    EXPECT_EQ(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 9);
    Park().UpdateParkInfo(Slot(9, "Marlow", 10));  // owned already: no change
    EXPECT_EQ(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 9);
}

TEST_F(MergeInfoMgrTest, ACarCanBeSoldOnlyWhileAnotherStaysParked) {
    FirstRun();
    // The first park fills slots 1 to 6. Emptying 3 to 6 leaves Park_1 and Park_2, which the cases
    // below fill or empty to reach their count.
    for (int i = 3; i <= 6; ++i)
        Park().UpdateParkInfo(EmptySlot(i));
    struct Case {
        int parked;
        bool enabled;
    } cases[] = {{2, true}, {1, false}, {0, false}};
    for (const Case& c : cases) {
        Park().UpdateParkInfo(c.parked >= 2 ? Slot(2, "Morva", 1) : EmptySlot(2));
        Park().UpdateParkInfo(c.parked >= 1 ? Slot(1, "Morva", 1) : EmptySlot(1));
        EXPECT_EQ(Park().EnableDeleteCar(), c.enabled) << c.parked;
    }
}

TEST_F(MergeInfoMgrTest, GiftLookupsFindNothingWhenEveryOfferedColourIsOwned) {
    FirstRun();
    auto& park = Park();
    Park().UpdateParkInfo(Slot(7, "Pipkin", 2));  // best level 2
    // Adds colours 2 and 3 of both levels to the base cars already owned, which leaves colour 4 of
    // each.
    for (int lv = 1; lv <= 2; ++lv) {
        park.AddMergedOutCar(park.GetCarIdByLv(lv, 2), lv);
        park.AddMergedOutCar(park.GetCarIdByLv(lv, 3), lv);
    }
    int rollLv = 0;
    // Morva_Gold and Pipkin_Gold are still unowned here, so the roll does not offer colour 4. A
    // miss gives an empty id and level -1.
    EXPECT_EQ(park.GetCarIdForRollGift(rollLv), "");
    EXPECT_EQ(rollLv, -1);

    // Only colour 4 is left: the chest finds it once, the second place stays empty.
    park.AddMergedOutCar("Morva_Gold", 1);
    // Filled with 9 so that a place the lookup leaves untouched would be noticed. An empty place
    // is reported as level 0, not as -1 like the roll.
    std::array<int, 2> lvs{9, 9};
    auto ids = park.GetCarIdForRandomChest(lvs);
    EXPECT_EQ(ids[0], "Pipkin_Gold");
    EXPECT_FALSE(ids[1]);
    EXPECT_EQ(lvs, (std::array<int, 2>{2, 0}));

    park.AddMergedOutCar("Pipkin_Gold", 2);
    ids = park.GetCarIdForRandomChest(lvs);
    EXPECT_FALSE(ids[0]);
    EXPECT_FALSE(ids[1]);
    EXPECT_EQ(lvs, (std::array<int, 2>{0, 0}));
}

TEST_F(MergeInfoMgrTest, GiftLookupsWalkLevelsUpwardAndColoursInOrder) {
    FirstRun();
    Park().UpdateParkInfo(Slot(7, "Sprocket", 3));
    // Level 1 now lacks Teal and Gold. Level 2 is not owned at all, yet the walk starts at level 1
    // and finds Morva_Teal first.
    Park().AddMergedOutCar("Morva_Ruby", 1);
    int rollLv = 0;
    EXPECT_EQ(Park().GetCarIdForRollGift(rollLv), "Morva_Teal");
    EXPECT_EQ(rollLv, 1);
    std::array<int, 2> lvs{};
    // Both places are filled from level 1, and the second goes on from the first instead of
    // repeating it.
    auto ids = Park().GetCarIdForRandomChest(lvs);
    EXPECT_EQ(ids[0], "Morva_Teal");
    EXPECT_EQ(ids[1], "Morva_Gold");
    EXPECT_EQ(lvs, (std::array<int, 2>{1, 1}));
}

TEST_F(MergeInfoMgrTest, OwnedIdsAndLevelsAreSavedJoinedWithAmpersandsAndReadBack) {
    FirstRun();
    Park().AddMergedOutCar("Pipkin", 2);
    Park().AddMergedOutCar("Pipkin_Ruby", 2);
    Park().AddMergedOutCar("Pipkin", 2);  // owned: nothing changes
    // The two strings run in parallel: the id at a position has its level at the same position.
    // Pipkin_Ruby therefore repeats the 2, while adding Pipkin again extends neither string.
    EXPECT_EQ(Saved("MergedOutCarIds"), "Morva&Pipkin&Pipkin_Ruby");
    EXPECT_EQ(Saved("MergedOutCarLvs"), "1&2&2");
    Relaunch();
    EXPECT_EQ(Park().MergedOutCars(), (std::vector<std::string>{"Morva", "Pipkin", "Pipkin_Ruby"}));
    EXPECT_EQ(Park().GetAllMergedCarLvs(), (std::vector<int>{1, 2, 2}));
    EXPECT_TRUE(Park().IsCarMergedOut("Pipkin_Ruby"));
    EXPECT_FALSE(Park().IsCarMergedOut(""));
}

TEST_F(MergeInfoMgrTest, EquippingAColourRewritesTheParkedCarsOfThatLevelOnly) {
    FirstRun();
    Park().UpdateParkInfo(Slot(7, "Pipkin", 2));
    CarsEquipMgr::Instance().EquipCar("Morva_Teal", 1);
    // Equipping alone is not relied on to change the slots; this call rewrites the parked ids. It
    // matches on level, so the level 2 car in Park_7 and the empty Park_8 keep what they have.
    Park().UpdateMergeInfoOnEquip("Morva_Teal", 1);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Park().GetParkUnitInfo("Park_" + std::to_string(i))->CarId, "Morva_Teal");
    EXPECT_EQ(Park().GetParkUnitInfo("Park_7")->CarId, "Pipkin");
    EXPECT_EQ(Park().GetParkUnitInfo("Park_8")->CarId, "");
}

TEST_F(MergeInfoMgrTest, TableLookupsAnswerNoneOutsideTheTable) {
    StartUp();
    EXPECT_EQ(Park().MaxLv(), 17);
    EXPECT_EQ(Park().GetCarIdByLv(2, 3), "Pipkin_Teal");
    // Colours run from 1 to 4 and levels from 1 to 17. Each pair steps just outside one end of one
    // range.
    for (auto [lv, color] : {std::pair{2, 0}, {2, 5}, {0, 1}, {18, 1}})
        EXPECT_EQ(Park().GetCarIdByLv(lv, color), "") << lv << " " << color;
    EXPECT_EQ(Park().GetCarlv("Solenne_Gold"), 17);
    EXPECT_EQ(Park().GetCarlv("Nobody"), -1);
    EXPECT_FALSE(Park().GetBaseCarIDByLv(18));
    EXPECT_FALSE(Park().GetAllCarsIdLv(0));
    // The first park has not been made, so even the first slot is unknown.
    EXPECT_FALSE(Park().GetParkUnitInfo("Park_1"));
}
