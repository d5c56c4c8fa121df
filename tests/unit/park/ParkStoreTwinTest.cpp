/*
 * Runs a ParkStore built from its own configuration, apart from the MergeInfoMgr singleton, and
 * checks what it saves and which hooks it fires. HookRecorder wraps the hooks and logs their calls
 * in order, so a hook that a test sets itself has to be in place before the recorder is built. The
 * remote value must be set before LoadConfig and InitFirstPark run.
 */
#include <gtest/gtest.h>

#include "park/ParkStore.h"
#include "tests/unit/park/ParkTestFixture.h"

namespace {

// A park set up the way the Monster and Pass copies are: its own keys, 18 slots, only colours 2
// and 3 revealed, no slot unlock or collection.
class ParkStoreTwinTest : public ParkTest {
protected:
    static ParkStoreConfig TwinConfig() {
        ParkStoreConfig config;
        // The prefix goes in front of the saved keys: "Twin_" and "ParkInfomation" give
        // "Twin_ParkInfomation".
        config.keyPrefix = "Twin_";
        config.tablePath = "Data/MergeInfo";
        config.slotCount = 18;
        config.starterCarId = "Morva";
        config.revealedColors = {2, 3};
        return config;
    }
};

}  // namespace

TEST_F(ParkStoreTwinTest, ATwinKeepsItsOwnKeysSlotsAndSideEffects) {
    // Asks for 20 open slots where the store has 18, so the count stops at 18.
    SetRemote("cfg_initParkingPlace", "20");
    int best = 1;
    ParkStore twin(TwinConfig(), {});
    twin.Hooks().mergedOutCarMaxLv = [&] { return best; };
    // The recorder logs this hook and then calls it, so adding a level 3 car still raises best
    // from 1 to 3.
    twin.Hooks().setMergedOutCarMaxLv = [&](int lv) { best = lv; };
    HookRecorder recorder(twin);
    twin.LoadConfig();
    twin.InitFirstPark();

    EXPECT_EQ(twin.ParkUnits().parkUnits.size(), 18u);
    EXPECT_EQ(twin.UnlockedParkedCount(), 18);
    EXPECT_NE(Saved("Twin_ParkInfomation"), "");
    EXPECT_EQ(Saved("Twin_MergedOutCarIds"), "Morva");
    EXPECT_EQ(Saved("Twin_InitedFirstCar"), "");  // an int, not a text
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Twin_InitedFirstCar"), 1);
    // The key without the prefix stays absent, so the twin has not written over the main park's
    // record.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("ParkInfomation"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"equip Morva 1", "display Morva",
                                                        "display Morva_Ruby", "display Morva_Teal"}));

    recorder.calls.clear();
    twin.AddCar("Sprocket", 3, "Park_2");
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"display Sprocket", "fuel", "equip Sprocket 3", "popup Sprocket 3",
                                        "display Sprocket_Ruby", "display Sprocket_Teal", "maxLv 3", "refill",
                                        "afterNewCar Sprocket 3"}));
    EXPECT_EQ(best, 3);
    // Starts at 0 so that the 1 read below shows the call filled it in.
    int lv = 0;
    EXPECT_EQ(twin.GetCarIdForRollGift(lv), "Morva_Ruby");
    EXPECT_EQ(lv, 1);

    // A second first park changes nothing.
    twin.InitFirstPark();
    EXPECT_EQ(twin.ParkUnits().parkUnits.size(), 18u);
}

TEST_F(ParkStoreTwinTest, UnlockingSlotsSavesAndTellsTheBoardAndTheTimer) {
    SetRemote("cfg_initParkingPlace", "2");
    ParkStore twin(TwinConfig(), {});
    HookRecorder recorder(twin);
    twin.LoadConfig();
    twin.InitFirstPark();
    std::optional<std::string> locked;
    // With 2 slots open, the out value names the first locked one; once all are open it is emptied
    // again.
    EXPECT_FALSE(twin.AllParkUnlocked(locked));
    EXPECT_EQ(locked, "Park_3");

    // The log checked below covers the next three calls together. UnlockAllParks opens 15 slots,
    // yet there are two "unlockMission" entries in all, so that hook does not fire per slot.
    recorder.calls.clear();
    twin.UnlockPark("Park_3");
    twin.UnlockPark("Park_99");  // no such slot: nothing opens, the park is still saved
    EXPECT_EQ(twin.UnlockedParkedCount(), 3);
    twin.UnlockAllParks();
    EXPECT_TRUE(twin.AllParkUnlocked(locked));
    EXPECT_FALSE(locked);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"unlockMission", "unlockMission", "refreshBoard", "allUnlocked"}));

    // Parsed from the saved text and not read from memory, so an unlock that was not saved would
    // fail here.
    ParkUnits saved;
    ASSERT_TRUE(eng::FromJsonText(Saved("Twin_ParkInfomation"), saved, "test"));
    for (const ParkUnit& unit : saved.parkUnits)
        EXPECT_TRUE(unit.Unlocked);

    // Emptying a slot clears the car and sets its level to -1, but the slot stays unlocked.
    twin.DeleteCar("Park_1");
    EXPECT_EQ(twin.GetParkUnitInfo("Park_1"), (ParkUnit{"Park_1", "", -1, false, true}));
    twin.DeleteCar("Park_1");  // empty already: unchanged
    EXPECT_EQ(twin.GetParkUnitInfo("Park_1"), (ParkUnit{"Park_1", "", -1, false, true}));
}
