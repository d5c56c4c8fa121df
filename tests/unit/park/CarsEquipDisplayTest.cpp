/*
 * Covers which car stands for each level, which ids have been shown to the player, and when the
 * new-car pop-up appears. Equip and display data are saved as they change, and the tests restart
 * with Fresh and StartUp to read them back. The pop-up is followed through the messages it sends,
 * with frames run by hand to see whether it comes at once or after its wait.
 */
#include <gtest/gtest.h>

#include <any>

#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "park/NewCarUnlock.h"
#include "tests/unit/park/ParkTestFixture.h"

namespace {

class CarsEquipDisplayTest : public ParkTest {
protected:
    // The managers are started here, so a test that writes saved data itself has to start them
    // again to have it read.
    void SetUp() override {
        ParkTest::SetUp();
        StartUp();
    }
    static CarsEquipMgr& Equip() { return CarsEquipMgr::Instance(); }
};

}  // namespace

TEST_F(CarsEquipDisplayTest, EquippingMovesTheLevelsMarkWithoutDuplicatingEntries) {
    Equip().EquipCar("Sprocket", 3);
    Equip().EquipCar("Sprocket_Teal", 3);
    EXPECT_EQ(Equip().GetEquippedIdByLv(3), "Sprocket_Teal");
    EXPECT_FALSE(Equip().IsCarEquipped("Sprocket"));
    EXPECT_TRUE(Equip().IsCarEquipped("Sprocket_Teal"));

    Equip().EquipCar("Sprocket", 3);
    // Three calls, two entries: equipping Sprocket again marks its old entry instead of adding
    // one.
    ASSERT_EQ(Equip().EquipInfos().Infos.size(), 2u);
    EXPECT_EQ(Equip().GetEquippedIdByLv(3), "Sprocket");
    // The saved order is the order of first equipping. Only the mark moves, so one entry of the
    // level is true at a time.
    EXPECT_EQ(Saved("EachLvEquippedCarId"), R"({"Infos":[{"CarLv":3,"CarId":"Sprocket","Equipped":true},)"
                                            R"({"CarLv":3,"CarId":"Sprocket_Teal","Equipped":false}]})");

    Fresh();
    StartUp();
    EXPECT_EQ(Equip().GetEquippedIdByLv(3), "Sprocket");
}

TEST_F(CarsEquipDisplayTest, ALevelNeverEquippedGivesItsColourOneCarAndNoneOutsideTheTable) {
    EXPECT_EQ(Equip().GetEquippedIdByLv(4), "Tansy");
    // Level 18 is past the table, so the result is empty instead of a default id.
    EXPECT_FALSE(Equip().GetEquippedIdByLv(18));
    // Tansy is what level 4 falls back to, but a fallback does not count as equipped.
    EXPECT_FALSE(Equip().IsCarEquipped("Tansy"));
}

TEST_F(CarsEquipDisplayTest, ASavedEquippedIdTheTableDoesNotGiveThatLevelIsNeverUsed) {
    // Neither id belongs to the level it is saved under, so each level falls back to its own
    // colour 1 car. The first also shows that saved text is checked against the table before it is
    // used as an id.
    eng::PlayerPrefs::SetString("EachLvEquippedCarId",
                                R"({"Infos":[{"CarLv":3,"CarId":"../../secret","Equipped":true},)"
                                R"({"CarLv":5,"CarId":"Solenne","Equipped":true}]})");
    Fresh();
    StartUp();
    EXPECT_EQ(Equip().GetEquippedIdByLv(3), "Sprocket");
    EXPECT_EQ(Equip().GetEquippedIdByLv(5), "Bramble");
    EXPECT_EQ(Equip().EquipInfos().Infos.size(), 2u);  // kept as saved
}

TEST_F(CarsEquipDisplayTest, ShownIdsAreSavedOnceEachInTheOrderShown) {
    auto& display = CarsDisplayMgr::Instance();
    display.DisplayCar("Tansy");
    display.DisplayCar("Tansy_Ruby");
    // A repeat does not move the id to the end.
    display.DisplayCar("Tansy");
    // An empty id is ignored. Joined in, it would leave a stray "&" in the saved string.
    display.DisplayCar("");
    EXPECT_EQ(Saved("DisplayedCarIds"), "Tansy&Tansy_Ruby");
    Fresh();
    StartUp();
    EXPECT_EQ(CarsDisplayMgr::Instance().DisplayedIds(), (std::vector<std::string>{"Tansy", "Tansy_Ruby"}));
    EXPECT_TRUE(CarsDisplayMgr::Instance().CarDisplay("Tansy_Ruby"));
    EXPECT_FALSE(CarsDisplayMgr::Instance().CarDisplay("Tansy_Gold"));
}

TEST_F(CarsEquipDisplayTest, TheNewCarPopUpWaitsATenthOfARealSecondAfterAMergeOnly) {
    struct Seen {
        std::string channel;
        std::string id;
        int lv;
        bool fromMerge;
    };
    std::vector<Seen> seen;
    for (const char* channel : {"NewCarUnlock", "MonsterNewCarUnlock"}) {
        // The channel is captured by value because the loop variable is gone when a message
        // arrives, while seen is shared by reference.
        MessageMgr::AddMsgListener(channel, [&seen, channel](const MessageKeyValue& kv) {
            // The payload is a list of three in a fixed order: id, level and whether a merge made
            // the car. The casts need exactly std::string, int and bool, and any other type
            // throws.
            const auto* info = kv.Get<std::vector<std::any>>();
            ASSERT_EQ(kv.key, "CarInfo");
            ASSERT_TRUE(info && info->size() == 3);
            seen.push_back({channel, std::any_cast<std::string>((*info)[0]), std::any_cast<int>((*info)[1]),
                            std::any_cast<bool>((*info)[2])});
        });
    }
    auto& popup = NewCarUnlock::Instance();
    popup.ShowNewCarUnlock("Lumen", 6, false);  // a gift: at once
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].fromMerge);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UINewCarUnlock"));

    popup.ShowNewCarUnlock("Quillon", 7, true);
    eng::Time::SetTimeScale(0);  // real time: a paused game does not hold it back
    // Six frames are still inside the tenth of a second, and the two after them carry it past.
    eng::Player::Get().RunFrames(6);
    EXPECT_EQ(seen.size(), 1u);
    eng::Player::Get().RunFrames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].id, "Quillon");
    EXPECT_EQ(seen[1].lv, 7);
    EXPECT_TRUE(seen[1].fromMerge);
    // Many more frames show that the wait ends for good and does not repeat.
    eng::Player::Get().RunFrames(20);
    EXPECT_EQ(seen.size(), 2u);  // once

    // This pop-up has no wait: its message is there before any frame runs.
    popup.ShowMonsterNewCarUnlock("Truck", 2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].channel, "MonsterNewCarUnlock");
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIMonsterNewCarUnlock"));
    EXPECT_FALSE(seen[2].fromMerge);
}
