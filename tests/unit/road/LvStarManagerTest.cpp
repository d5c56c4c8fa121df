// The level table: target distances in and past the table, levels it has no row for, the record
// run's stars, and the table the game ships.
#include <gtest/gtest.h>

#include "road/LvStarManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoadTest.h"

namespace {

// The level table is a public list inside the singleton, so a test can fill it by hand through
// Table or load the shipped one with Init.
class LvStarManagerTest : public RoadTest {
protected:
    // Rows 1..n with Star_1 = first + step x (level - 1), leaving out the levels in `gaps`.
    static void Table(int rows, int first, int step, std::initializer_list<int> gaps = {}) {
        auto& table = LvStarManager::Instance().LvsStarsDistance.DistanceInfo;
        // Rows from an earlier test may still be in the singleton, so the list is emptied before
        // it is filled.
        table.clear();
        for (int lv = 1; lv <= rows; ++lv) {
            if (std::find(gaps.begin(), gaps.end(), lv) != gaps.end()) continue;
            // Table(20, 140, 40) gives level 20 the distance 140 + 40 x 19 = 900, and its stars
            // lie at 900, 910 and 920.
            int d = first + step * (lv - 1);
            table.push_back({lv, d, d + 10, d + 20});
        }
    }
    static int Target(int lv) { return LvStarManager::Instance().GetLvTarget(lv); }
};

}  // namespace

TEST_F(LvStarManagerTest, PastTheTableEveryLevelAddsTen) {
    Table(20, 140, 40);  // level 20: 900
    EXPECT_EQ(Target(20), 900);
    EXPECT_EQ(Target(21), 910);
    // Level 25 is five levels past the last row: 900 + 5 x 10 = 950.
    EXPECT_EQ(Target(25), 950);
}

TEST_F(LvStarManagerTest, ALevelWithoutARowCountsOnFromTheNearestRowBelow) {
    // Levels 5 and 6 have no row. Level 4 has 100 + 20 x 3 = 160, so level 6 counts two steps of
    // ten from there, while level 7 returns to its own 100 + 20 x 6 = 220.
    Table(10, 100, 20, {5, 6});
    LogCapture log;
    EXPECT_EQ(Target(4), 160);
    EXPECT_EQ(Target(5), 170) << "level 4's row and ten";
    EXPECT_EQ(Target(6), 180);
    EXPECT_EQ(Target(7), 220) << "its own row again";
    EXPECT_EQ(Target(0), 100) << "level 1's row";
    EXPECT_EQ(Target(-3), 100);
    bool named = false;
    for (const auto& line : log.Lines())
        named = named || line.text.find("no row for level 5") != std::string::npos;
    EXPECT_TRUE(named) << "the missing row is named";
}

TEST_F(LvStarManagerTest, ARecordRunsStarsCountFromTheRecord) {
    struct Case {
        float distance;
        int stars;
    };
    // With a record of 100 the stars fall at 100, 110 and 120. Each mark itself earns its star,
    // and the values just under a mark show that the distance is not rounded up.
    for (const Case& c :
         {Case{99, 0}, Case{100, 1}, Case{109.9f, 1}, Case{110, 2}, Case{119.9f, 2}, Case{120, 3}})
        EXPECT_EQ(LvStarManager::Instance().GetStarCount(1, c.distance, 100), c.stars) << c.distance;
}

TEST_F(LvStarManagerTest, TheShippedTableHoldsEveryLevelInOrderWithRisingStars) {
    LvStarManager& table = LvStarManager::Instance();
    table.Init();
    const auto& rows = table.LvsStarsDistance.DistanceInfo;
    // An ASSERT, because the checks after the loop use the first and last rows and need the table
    // to be filled.
    ASSERT_EQ(table.LvCount(), 100);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1);
        EXPECT_LT(rows[i].Star_1, rows[i].Star_2);
        EXPECT_LT(rows[i].Star_2, rows[i].Star_3);
        if (i > 0) {
            EXPECT_GT(rows[i].Star_1, rows[i - 1].Star_1);
        }
    }
    EXPECT_EQ(table.GetStarsCondition(1),
              (std::array<int, 3>{rows[0].Star_1, rows[0].Star_2, rows[0].Star_3}));
    // Past the table there are no star conditions to give, although GetLvTarget still answers by
    // adding ten to the last row.
    EXPECT_FALSE(table.GetStarsCondition(101));
    EXPECT_EQ(Target(101), rows.back().Star_1 + 10);
}
