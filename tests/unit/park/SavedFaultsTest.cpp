#include <gtest/gtest.h>

#include <functional>

#include "tests/support/LogCapture.h"
#include "tests/unit/park/ParkTestFixture.h"

namespace {

class SavedFaultsTest : public ParkTest {
protected:
    // A player some way into the game: starter park, a few owned levels, a level-3 car in Park_7.
    void Played() {
        FirstRun();
        Park().UpdateParkInfo(Slot(7, "Pipkin", 2));
        Park().UpdateParkInfo(Slot(7, "Sprocket", 3));
        CarsEquipMgr::Instance().EquipCar("Morva_Ruby", 1);
        Park().UpdateMergeInfoOnEquip("Morva_Ruby", 1);
        CarCollectionMgr::Instance().UpdateCollectionInfo({2, 3, 1});
    }
    static int Warnings(const LogCapture& log) {
        return static_cast<int>(log.Lines(eng::LogLevel::Warning).size());
    }
};

}  // namespace

TEST_F(SavedFaultsTest, AnUnreadableRecordStartsAfreshKeepingACopyAndSayingSoOnce) {
    struct Case {
        const char* key;
        const char* text;
        std::function<void()> expectFresh;
    } cases[] = {
        {"ParkInfomation", "{\"parkUnits\":[{\"ParkId\":\"Park_1\",",
         [] {
             // The slots are laid out again like a first park; the owned cars stay owned, once each.
             ASSERT_EQ(Park().ParkUnits().parkUnits.size(), 33u);
             EXPECT_EQ(Park().GetParkUnitInfo("Park_1")->CarId, "Morva");
             EXPECT_FALSE(Park().GetParkUnitInfo("Park_7")->ParkedCar);
             EXPECT_EQ(Saved("MergedOutCarIds"), "Morva&Pipkin&Sprocket");
             EXPECT_TRUE(CarsEquipMgr::Instance().IsCarEquipped("Morva_Ruby"));
             ParkUnits saved;
             EXPECT_TRUE(eng::FromJsonText(Saved("ParkInfomation"), saved, "test"));
         }},
        {"ParkInfomation", "{\"parkUnits\":[]}", [] { EXPECT_EQ(Park().ParkUnits().parkUnits.size(), 33u); }},
        {"EachLvEquippedCarId", "[1,2,3]",
         [] {
             EXPECT_TRUE(CarsEquipMgr::Instance().EquipInfos().Infos.empty());
             EXPECT_EQ(CarsEquipMgr::Instance().GetEquippedIdByLv(1), "Morva");
         }},
        {"CarsCollectionStr", "{\"Infos\":[{\"CarLv\":2,\"Upgra",
         [] {
             EXPECT_EQ(CarCollectionMgr::Instance().TotalCollection(), 3);  // one per owned car
             EXPECT_EQ(CarCollectionMgr::Instance().UpgradeTotalStars(), 0);
         }},
        {"CarRewardProgress", "not json",
         [] {
             EXPECT_EQ(FinishRewardMgr::Instance().Progress().Units.size(),
                       FinishRewardMgr::Instance().Table().Units.size());
             EXPECT_NE(Saved("CarRewardProgress"), "not json");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Played();
        eng::PlayerPrefs::SetString(c.key, c.text);
        {
            LogCapture log;
            Relaunch();
            EXPECT_EQ(Warnings(log), 1);
        }
        EXPECT_EQ(Saved(std::string(c.key) + "_Damaged"), c.text);
        c.expectFresh();

        // The copy is taken once: a later unreadable text leaves the first copy in place.
        eng::PlayerPrefs::SetString(c.key, "{{");
        Relaunch();
        EXPECT_EQ(Saved(std::string(c.key) + "_Damaged"), c.text);

        eng::PlayerPrefs::DeleteAll();
        Fresh();
    }
}

TEST_F(SavedFaultsTest, OwnedLevelsThatCannotBeReadComeBackFromTheTable) {
    struct Case {
        const char* levels;
        const char* repaired;
        bool copied;
    } cases[] = {
        {"1&x&3", "1&2&3", true},
        {"1&2", "1&2&3", true},  // the process ended between the two writes
        {"", "1&2&3", false},
        {"1&2&3&4", "1&2&3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        eng::PlayerPrefs::SetString("MergedOutCarIds", "Morva&Pipkin&Sprocket");
        eng::PlayerPrefs::SetString("MergedOutCarLvs", c.levels);
        LogCapture log;
        Relaunch();
        EXPECT_EQ(Park().GetAllMergedCarLvs(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Saved("MergedOutCarLvs"), c.repaired);
        EXPECT_EQ(eng::PlayerPrefs::HasKey("MergedOutCarLvs_Damaged"), c.copied);
        EXPECT_EQ(Warnings(log), 1);
        eng::PlayerPrefs::DeleteAll();
        Fresh();
    }
}

TEST_F(SavedFaultsTest, AParkedCarTheTableDoesNotKnowIsShownAsTheEquippedCarOfItsLevel) {
    Played();
    CarsEquipMgr::Instance().EquipCar("Sprocket_Gold", 3);
    ParkUnits park;
    ASSERT_TRUE(eng::FromJsonText(Saved("ParkInfomation"), park, "test"));
    park.parkUnits[7] = {"Park_8", "..\\..\\Ghost", 3, true, true};
    park.parkUnits[8] = {"Park_9", "Phantom", 99, true, true};
    eng::PlayerPrefs::SetString("ParkInfomation", eng::ToJsonText(park));
    Relaunch();

    EXPECT_EQ(Park().GetParkUnitInfo("Park_8"), (ParkUnit{"Park_8", "Sprocket_Gold", 3, true, true}));
    // Its level has no row either: the slot shows no car.
    EXPECT_EQ(Park().GetParkUnitInfo("Park_9"), (ParkUnit{"Park_9", "", -1, false, true}));
    EXPECT_FALSE(Park().IsCarMergedOut("Sprocket_Gold"));

    // The records themselves are kept, also through later saves.
    Park().UpdateParkInfo(EmptySlot(1));
    ASSERT_TRUE(eng::FromJsonText(Saved("ParkInfomation"), park, "test"));
    EXPECT_EQ(park.parkUnits[7].CarId, "..\\..\\Ghost");
    EXPECT_EQ(park.parkUnits[8].CarId, "Phantom");

    // With one car shown, the one that cannot be shown does not make it sellable.
    for (int i = 1; i <= 8; ++i)
        Park().UpdateParkInfo(EmptySlot(i));
    Park().UpdateParkInfo(Slot(2, "Morva", 1));
    EXPECT_FALSE(Park().EnableDeleteCar());
}
