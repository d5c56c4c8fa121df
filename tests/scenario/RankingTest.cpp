// The weekly ranking as a player meets it: a won level uploads the player's row, and the ranking
// panel then lists it on both tabs.
#include <gtest/gtest.h>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/ui/Text.h"
#include "ranking/MySqlConnectMgr.h"
#include "road/PlayManager.h"
#include "tests/support/FakeRankingServer.h"
#include "tests/support/RoadTest.h"

namespace {

class RankingScenario : public RoadTest {
protected:
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // The texts of one child of every shown list row, top to bottom.
    std::vector<std::string> Column(const std::string& child) {
        // The height is stored negated, so the ascending sort puts the topmost row first: rows at
        // y -50 and -150 become 50 and 150. The order therefore comes from where rows are drawn,
        // not from their order as children.
        std::vector<std::pair<float, std::string>> rows;
        eng::GameObject* content = UiDriver::Find("UIRank/Root/ScrollContent/RankScroll/Content");
        if (!content) return {};
        for (int i = 0; i < content->transform()->childCount(); ++i) {
            eng::GameObject* row = content->transform()->GetChild(i)->gameObject();
            if (!row->activeSelf()) continue;
            eng::Text* text = row->transform()->Find(child)->gameObject()->GetComponent<eng::Text>();
            rows.emplace_back(-row->transform()->localPosition().y, text->text());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& [y, t] : rows) out.push_back(t);
        return out;
    }
    // The worker is waited for before the frames run, so the scene has two frames to show what it
    // delivered.
    void Settle() {
        ASSERT_TRUE(MySqlConnectMgr::Instance().WaitForWorker());
        Frames(2);
    }
};

}  // namespace

TEST_F(RankingScenario, AWonLevelUploadsThePlayersRowAndThePanelShowsItOnBothTabs) {
    SetRemote("cfg_randomBuff_enable", "0");
    OpenMainScene();
    NoTraffic();
    ShortLevels(20, 0);
    ClearPark();
    ParkCar(1, "Morva", 1);
    const int week = Prefs().PlayerCurrentWeek();
    // The rival leads on level (9 against 2) but trails on distance (3 against a run of about 20),
    // so the two tabs must list the rows in opposite orders.
    host->Ranking().Put(week, "rival", {"FRA", "Rival", 9, 3});
    Settle();
    // Cleared before the run, so the 1 expected after it has to come from this win's upload.
    Prefs().SetPlayerUpdatedRankInfo(0);

    StartLevel(1);
    ASSERT_TRUE(RunUntil([&] { return play->GameState == GameState::Finished; }, 4 * 70));
    // Outlasts the one-second finish window, after which the win is counted and the row goes up.
    Seconds(1.1f);
    Settle();
    auto row = host->Ranking().Get(week, Prefs().PlayerGuid());
    ASSERT_TRUE(row) << "the won level uploaded nothing";
    // Winning level 1 moves the player on to level 2, and that new level is what gets uploaded.
    EXPECT_EQ(row->level, 2);
    EXPECT_EQ(row->maxDistance, static_cast<int>(Prefs().RecordDistance()));
    EXPECT_GT(row->maxDistance, 0);
    EXPECT_EQ(Prefs().PlayerUpdatedRankInfo(), 1);

    UIManager::ShowUI("UIRank");
    Settle();
    const std::string me = "Player" + Prefs().PlayerGuid().substr(0, 5);
    EXPECT_EQ(Column("Nickname"), (std::vector<std::string>{"Rival", me}));
    EXPECT_EQ(Column("RankDataText"), (std::vector<std::string>{"Lv 9", "Lv 2"}));
    EXPECT_TRUE(host->IsShown("UIRank/Root/PlayerSelfInfo/MedalContent/Medal_2"));

    // Switches from the level order to the distance order, which puts the player first.
    ASSERT_TRUE(host->Tap("UIRank/Root/RankTapBtn"));
    Settle();
    EXPECT_EQ(Column("Nickname"), (std::vector<std::string>{me, "Rival"}));
    EXPECT_EQ(Column("RankDataText")[0], std::to_string(row->maxDistance));
    EXPECT_EQ(host->TextOf("UIRank/Root/PlayerSelfInfo/RankDataText"), std::to_string(row->maxDistance));
    EXPECT_TRUE(host->IsShown("UIRank/Root/PlayerSelfInfo/MedalContent/Medal_1"));
}
