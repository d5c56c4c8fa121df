// The Pass challenge levels: the level table and its last-row rule, the Pass best stars, the Pass
// gifts on levels 6, 11, 16, ... and the Pass home screen's level list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/ui/PointerEventData.h"
#include "passmode/ChallengeLvInfo.h"
#include "passmode/PMChallengeLvContent.h"
#include "passmode/PMChallengeLvGiftMgr.h"
#include "passmode/PMChallengePlayStarRecord.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the level table, the star record and the gifts through their singletons, and the level
// list by instantiating its widget and tapping rows. SetUp launches the first scene before each
// test, so a test begins with the build's table loaded. The singletons share state with the list,
// so tests set the current level, the stars or a table of their own before they open it.
class PassChallengeLvTest : public ::testing::Test {
protected:
    void SetUp() override { host.LaunchFirstScene(); }

    static ChallengeLvInfo& Table() { return ChallengeLvInfo::Instance(); }
    static PMChallengeLvGiftMgr& Gifts() { return PMChallengeLvGiftMgr::Instance(); }
    static PMChallengePlayStarRecord& Stars() { return PMChallengePlayStarRecord::Instance(); }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

    // Loads a table of the test's own in place of the build's.
    static void LoadTable(const std::string& json) {
        // The root is put back after Init because OpenList needs the build's templates again, and
        // because the temporary folder goes out of scope with this function. The table keeps the
        // rows it has read.
        const std::string root = eng::Resources::Root();
        TempDir assets;
        std::filesystem::create_directories(assets / "Data");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Init reads it.
        std::ofstream(assets / "Data/PMChallengeLvs.json") << json;
        eng::Resources::SetRoot(assets.Path().string());
        Table().Init();
        eng::Resources::SetRoot(root);
    }
    PMChallengeLvContent* OpenList() {
        eng::GameObject* list = eng::Templates::Instantiate("Widgets/PMChallengeLvList", UIManager::Canvas()->transform());
        // ASSERT_NE cannot be used in a function that returns a value, so a failed load is
        // recorded here and null goes back for the caller to assert on.
        EXPECT_NE(list, nullptr);
        return list ? list->GetComponentInChildren<PMChallengeLvContent>() : nullptr;
    }
    static void Tap(ChallengeLvItem& row) {
        eng::PointerEventData e;
        row.OnPointerClick(e);
    }

    GameHost host;
};

}  // namespace

TEST_F(PassChallengeLvTest, ALevelPlaysItsOwnRowAndAnUnknownLevelTheLastRow) {
    const std::vector<ChallengeLvUnit>& rows = Table().ChallengeLvs.Lvs;
    ASSERT_GE(rows.size(), 6u) << "the build's table is loaded at start-up";
    for (const ChallengeLvUnit& row : rows) {
        EXPECT_GT(row.LimitedTime_s, 0) << row.Lv;
        EXPECT_GT(row.Distance_m, 0) << row.Lv;
    }
    // Levels count from 1 and rows from 0, so level 2 is rows[1].
    EXPECT_EQ(Table().GetChallengeLvInfo(2)->Distance_m, rows[1].Distance_m);
    for (int unknown : {0, -3, rows.back().Lv + 1, 100000})
        EXPECT_EQ(Table().GetChallengeLvInfo(unknown)->Lv, rows.back().Lv) << unknown;

    // The rows reference above points into the table that this reload replaces, so it is not read
    // from here on.
    LoadTable(R"({"Lvs":[{"Lv":1,"Distance_m":320.7,"LimitedTime_s":20,"Fuel_enable":0},
                         {"Lv":2,"Distance_m":500,"LimitedTime_s":30,"Fuel_enable":1}]})");
    EXPECT_FLOAT_EQ(Table().GetChallengeLvInfo(1)->Distance_m, 320.7f);
    EXPECT_EQ(Table().GetChallengeLvInfo(9)->Lv, 2);
}

TEST_F(PassChallengeLvTest, AnEmptyTableGivesNoLevelsAndABadTimeLimitIsOneLogLine) {
    struct Case {
        const char* json;
        size_t rows;
        size_t warnings;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"Lvs":[]})", 0, 1},  // an empty table names itself
             {R"({"Lvs":[{"Lv":1,"Distance_m":300,"LimitedTime_s":0,"Fuel_enable":1},
                         {"Lv":2,"Distance_m":300,"LimitedTime_s":-4,"Fuel_enable":1},
                         {"Lv":3,"Distance_m":300,"LimitedTime_s":20,"Fuel_enable":1}]})",
              3, 1}}) {
        // A new capture for each case, opened before the load, keeps one case's warnings out of
        // the next count.
        LogCapture log;
        LoadTable(c.json);
        EXPECT_EQ(Table().ChallengeLvs.Lvs.size(), c.rows);
        // The limits 0 and -4 are both bad, yet they share one warning and all three rows stay in
        // the table.
        EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), c.warnings) << c.json;
        // The last-row rule needs a row to fall back on; with none, the lookup returns no value.
        EXPECT_EQ(Table().GetChallengeLvInfo(1).has_value(), c.rows > 0);
        PMChallengeLvContent* list = OpenList();
        ASSERT_NE(list, nullptr);
        // Three table rows still give six list rows, so the list's length does not come from the
        // table's size.
        EXPECT_EQ(list->LvItems.size(), c.rows > 0 ? 6u : 0u) << "no rows without levels";
        list->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    }
}

TEST_F(PassChallengeLvTest, BestStarsAreTheirOwnAndAnUnreadableRecordIsKeptAside) {
    Stars().UpdateStar(3, 2);
    // A worse result after a better one must not lower the record.
    Stars().UpdateStar(3, 1);
    EXPECT_EQ(Stars().GetLvStar(3), 2) << "the best stays";
    Stars().UpdateStar(3, 3);
    EXPECT_EQ(Stars().GetLvStar(3), 3);
    EXPECT_EQ(ChallengePlayStarRecord::Instance().GetLvStar(3), 0) << "the main mode's record is apart";
    EXPECT_NE(eng::PlayerPrefs::GetString("PassMode_ChallengePlay_HighestStarJson"), "");

    // The text breaks off inside a key, so it cannot be parsed as JSON.
    const std::string broken = R"({"StarRecords":[{"Level":3,"Rec)";
    eng::PlayerPrefs::SetString("PassMode_ChallengePlay_HighestStarJson", broken);
    host.Relaunch();
    LogCapture log;
    EXPECT_EQ(Stars().GetLvStar(3), 0);
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    // The damaged text is copied unchanged to a second key, so the next UpdateStar can write the
    // main key without losing it.
    EXPECT_EQ(eng::PlayerPrefs::GetString("PassMode_ChallengePlay_HighestStarJson_Damaged"), broken);
    Stars().UpdateStar(4, 1);
    EXPECT_EQ(Stars().GetLvStar(4), 1);
}

TEST_F(PassChallengeLvTest, GiftsSitOnLevelsSixElevenSixteenAndAHigherGiftClosesTheLowerOnes) {
    Prefs().SetPMChallengePlayCurrentLv(17);
    PMChallengeLvContent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The list runs five levels past the current one: 17 + 5 = 22.
    ASSERT_EQ(list->LvItems.size(), 22u);
    std::vector<int> gifts;
    for (const auto& row : list->LvItems)
        if (row->HasGift) gifts.push_back(row->Lv);
    // Level 21 shows its gift although it lies beyond the current level 17.
    EXPECT_EQ(gifts, (std::vector<int>{6, 11, 16, 21}));

    const int gems = Prefs().PlayerDiamond();
    // Index 10 is level 11. Level 6's gift is still unclaimed at this point.
    Tap(*list->LvItems[10]);
    EXPECT_EQ(Gifts().GetedGiftMaxLv(), 11);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PassMode_ChallengePlayGetedGiftMaxLv", -1), 11);
    EXPECT_EQ(ChallengeLvGiftMgr::Instance().ChallengePlayGetedGiftMaxLv(), -1) << "the main mode's gifts are apart";
    // The payout may be 1 to 4 gems, so the amount is measured here for the last check to use.
    const int paid = Prefs().PlayerDiamond() - gems;
    EXPECT_GE(paid, 1);
    EXPECT_LE(paid, 4);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGemRewardTip"));

    // Switching the list off and on makes its rows show the new gift state: with 11 as the highest
    // gift taken, 6 is closed and 16 stays open.
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_FALSE(list->LvItems[5]->HasGift) << "level 6's gift went with level 11's";
    EXPECT_FALSE(list->LvItems[5]->GiftIcon->activeSelf());
    EXPECT_TRUE(list->LvItems[15]->HasGift);
    // Asking for the lower gift directly, without a row, pays nothing either.
    Gifts().GetGift(6);
    EXPECT_EQ(Prefs().PlayerDiamond(), gems + paid);
}

TEST_F(PassChallengeLvTest, TheFirstTapTakesTheGiftTheNextStartsTheLevelOnThePassChannel) {
    Prefs().SetPMChallengePlayCurrentLv(7);
    Stars().UpdateStar(2, 3);
    std::vector<int> pass, normal;
    // A message without an int is stored as -1, so it would fail the comparison below instead of
    // passing unseen.
    MsgHandler onPass = [&](const MessageKeyValue& kv) { pass.push_back(kv.Get<int>() ? *kv.Get<int>() : -1); };
    MsgHandler onNormal = [&](const MessageKeyValue& kv) { normal.push_back(kv.Get<int>() ? *kv.Get<int>() : -1); };
    MessageMgr::AddMsgListener("PMChallengePlay", onPass);
    MessageMgr::AddMsgListener("ChallengePlay", onNormal);
    PMChallengeLvContent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Current level 7 gives 7 + 5 = 12 rows, and index 6 is the level being played.
    ASSERT_EQ(list->LvItems.size(), 12u);
    EXPECT_TRUE(list->LvItems[6]->IsPlayingLv);
    Tap(*list->LvItems[5]);
    EXPECT_TRUE(pass.empty()) << "the gift first";
    // With its gift gone, the same row now sends its level.
    Tap(*list->LvItems[5]);
    // Level 2 is unlocked, but its three stars, saved before the list opened, keep it from
    // starting again.
    Tap(*list->LvItems[1]);  // three stars
    Tap(*list->LvItems[8]);  // locked
    // Four taps leave exactly one message, from the second tap on level 6.
    EXPECT_EQ(pass, (std::vector<int>{6}));
    EXPECT_TRUE(normal.empty());
    // Both handlers hold references to the vectors above, which end with the test.
    MessageMgr::RemoveMsgListener("PMChallengePlay", onPass);
    MessageMgr::RemoveMsgListener("ChallengePlay", onNormal);
}
