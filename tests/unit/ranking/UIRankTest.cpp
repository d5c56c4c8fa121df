/*
 * Drives the leaderboard panel in a launched game and reads back what it shows. Opening the panel
 * or tapping the tab button asks for a list; the worker publishes the answer, and the panel takes
 * it up in a later frame. Tests therefore wait for the worker first and run frames second, and
 * they hold the server's answers to look at the loading view. The countdown tests count frames, at
 * about 70 to a second, to reach the ten-second mark where the panel asks again.
 */
#include <gtest/gtest.h>

#include "core/GameMode.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ranking/DatabaseMgr.h"
#include "ranking/UIRank.h"
#include "tests/unit/ranking/RankingTestFixture.h"

namespace {

constexpr const char* kRows = "UIRank/Root/ScrollContent/RankScroll/Content";
// Ends with a slash so that child names can be appended directly; kRows does not.
constexpr const char* kOwn = "UIRank/Root/PlayerSelfInfo/";

class UIRankTest : public RankingTest {
protected:
    // Replaces the fixture's SetUp without calling it, so the client depends on the launch for its
    // setup.
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(2);
        // An upload still running would make the client drop the panel's first fetch.
        MySqlConnectMgr::Instance().WaitForWorker();  // the launch's upload
        Prefs().SetPlayerCurrentWeek(kWeek);
    }
    void Open() {
        UIManager::ShowUI("UIRank");
        Settle();
    }
    // Lets the worker answer and the panel take the answer.
    void Settle() {
        // The order matters: the frame can only take up an answer that the worker has already
        // published.
        WaitIdle();
        host.RunFrames(1);
    }
    std::string Text(const std::string& path) { return host.TextOf(path).value_or("<none>"); }
    // The shown rows' texts of one child, top to bottom.
    std::vector<std::string> Column(const std::string& child) {
        // Child order need not be screen order, so rows are sorted by position. Height grows
        // upwards, so it is negated to put the top row first: heights 0 and -100 become 0 and 100.
        std::vector<std::pair<float, std::string>> rows;
        eng::GameObject* content = UiDriver::Find(kRows);
        if (!content) return {};
        for (int i = 0; i < content->transform()->childCount(); ++i) {
            eng::GameObject* row = content->transform()->GetChild(i)->gameObject();
            // Inactive rows are skipped, since they are not shown.
            if (!row->activeSelf()) continue;
            eng::Transform* part = row->transform()->Find(child);
            // A row without this child or without a text component counts as an empty string,
            // which keeps the row count right.
            eng::Text* text = part ? part->gameObject()->GetComponent<eng::Text>() : nullptr;
            rows.emplace_back(-row->transform()->localPosition().y, text ? text->text() : "");
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& [y, t] : rows) out.push_back(t);
        return out;
    }
    bool MedalShown(const std::string& rowPath, int k) {
        return host.IsShown(rowPath + "MedalContent/Medal_" + std::to_string(k));
    }
    // Level and distance both fall with the index, 50 and 5000, then 49 and 4999, so these players
    // have the same order on both tabs.
    void PutPlayers(int count) {
        for (int i = 0; i < count; ++i)
            Server().Put(kWeek, "p" + std::to_string(100 + i), {"DEU", "Driver" + std::to_string(i), 50 - i, 5000 - i});
    }
    static constexpr int kWeek = 11;
};

}  // namespace

TEST_F(UIRankTest, OpensOnTheLevelTabWithTheCountdownThenShowsTheRows) {
    PutPlayers(3);
    // Level 12 is behind 50, 49 and 48, which gives the player rank 4, a number and no medal. The
    // nickname "null" stands for none chosen.
    Server().Put(kWeek, Prefs().PlayerGuid(), {"FRA", "null", 12, 1234});
    Prefs().SetPlayerCountry("");  // the launch saved the device's country; this player has none
    // Held before the panel opens, so that the loading view stays up to be checked.
    Server().Hold();
    UIManager::ShowUI("UIRank");
    host.RunFrames(1);
    EXPECT_TRUE(host.IsShown("UIRank/Root/Loading"));
    EXPECT_FALSE(host.IsShown("UIRank/Root/ScrollContent"));
    EXPECT_TRUE(host.IsShown("UIRank/Root/RankMask"));
    EXPECT_TRUE(host.IsShown("UIRank/Root/RankTapBtn/LevelTap"));
    EXPECT_FALSE(host.IsShown("UIRank/Root/RankTapBtn/ScoreTap"));
    EXPECT_EQ(Text("UIRank/Root/Loading/LoadingText"), "Loading(10s)...");
    EXPECT_EQ(Text(std::string(kOwn) + "RankDataText"), "Loading");
    EXPECT_EQ(Text(std::string(kOwn) + "Nickname"), "You");
    // Together with the first frame this is just over one countdown second, so 10 becomes 9.
    host.RunFrames(70);
    EXPECT_EQ(Text("UIRank/Root/Loading/LoadingText"), "Loading(9s)...");
    Server().Release();
    Settle();
    EXPECT_FALSE(host.IsShown("UIRank/Root/Loading"));
    EXPECT_TRUE(host.IsShown("UIRank/Root/ScrollContent"));
    EXPECT_FALSE(host.IsShown("UIRank/Root/RankMask"));
    EXPECT_EQ(Column("RankDataText"), (std::vector<std::string>{"Lv 50", "Lv 49", "Lv 48", "Lv 12"}));
    EXPECT_EQ(Column("RankText")[3], "#4");
    EXPECT_EQ(Column("Nickname")[3], "Player" + Prefs().PlayerGuid().substr(0, 5));
    EXPECT_EQ(Column("CountryText")[0], "Germany");
    EXPECT_EQ(Text(std::string(kOwn) + "RankText"), "#4");
    EXPECT_TRUE(host.IsShown(std::string(kOwn) + "RankText"));
    EXPECT_EQ(Text(std::string(kOwn) + "CountryText"), "");  // no country saved
}

TEST_F(UIRankTest, ScoreTabShowsWholeDistancesAndTheOwnRowFromTheSave) {
    Server().Put(kWeek, "far", {"DEU", "Far", 1, 1234});
    // Not uploaded, so the list has only the other player, while the own row reads the save and
    // shows 77.9 as 77.
    Prefs().SetRecordDistance(77.9f);
    Prefs().SetPlayerCountry("JPN");
    Open();
    // One button switches between the two tabs, and each tap also starts a fetch for the tab it
    // lands on.
    ASSERT_TRUE(host.Tap("UIRank/Root/RankTapBtn"));
    EXPECT_TRUE(host.IsShown("UIRank/Root/RankTapBtn/ScoreTap"));
    EXPECT_FALSE(host.IsShown("UIRank/Root/RankTapBtn/LevelTap"));
    Settle();
    EXPECT_EQ(Column("RankDataText"), (std::vector<std::string>{"1234"}));
    EXPECT_EQ(Text(std::string(kOwn) + "RankDataText"), "77");
    EXPECT_EQ(Text(std::string(kOwn) + "CountryText"), "Japan");
    ASSERT_TRUE(host.Tap("UIRank/Root/RankTapBtn"));
    Settle();
    EXPECT_EQ(Text(std::string(kOwn) + "RankDataText"), "Lv " + std::to_string(Prefs().ChallengePlayCurrentLv()));
}

TEST_F(UIRankTest, MedalsForTheFirstThreeRanksAndNumbersAfter) {
    PutPlayers(5);
    Open();
    std::string row = std::string(kRows) + "/";
    // Column also reads texts of hidden children, so ranks 1 to 3 are counted here although their
    // number is not shown.
    auto medals = Column("RankText");
    ASSERT_EQ(medals.size(), 5u);
    // Rows by position: the first three show their medal only, the rest their number only.
    eng::GameObject* content = UiDriver::Find(kRows);
    ASSERT_TRUE(content);
    int checked = 0;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        eng::GameObject* item = content->transform()->GetChild(i)->gameObject();
        if (!item->activeSelf()) continue;
        // Drops the "#" and parses the rest, so "#4" gives 4. The text is filled in even where a
        // medal hides it.
        int rank = std::stoi(item->transform()->Find("RankText")->gameObject()->GetComponent<eng::Text>()->text().substr(1));
        eng::Transform* medalsOf = item->transform()->Find("MedalContent");
        EXPECT_EQ(item->transform()->Find("RankText")->gameObject()->activeSelf(), rank > 3) << rank;
        EXPECT_EQ(medalsOf->gameObject()->activeSelf(), rank <= 3) << rank;
        // Past rank 3 the whole medal group is hidden, so its children are not looked at.
        for (int k = 1; k <= 3 && rank <= 3; ++k)
            EXPECT_EQ(medalsOf->GetChild(k - 1)->gameObject()->activeSelf(), k == rank) << rank;
        int avatars = 0;
        eng::Transform* photos = item->transform()->Find("PlayerPhotos");
        // Each active photo adds 1, and exactly one avatar has to be on.
        for (int k = 0; k < photos->childCount(); ++k) avatars += photos->GetChild(k)->gameObject()->activeSelf();
        EXPECT_EQ(avatars, 1);
        ++checked;
    }
    // Makes sure that the loop did not skip rows and pass without checking them.
    EXPECT_EQ(checked, 5);
}

TEST_F(UIRankTest, OwnRowShowsItsMedalOrNumberOrNeither) {
    struct Case {
        int rank;
        bool number;
        int medal;
    };
    // The order makes each step undo the one before: medal 3 must go when number 4 appears, and
    // the number must go for medal 1. Rank 0 means no rank, and shows neither.
    for (Case c : {Case{3, false, 3}, Case{4, true, 0}, Case{1, false, 1}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.rank);
        // The lookup takes the path without the trailing slash. The panel is opened only when the
        // own row is not found, and reused after that.
        auto* own = UiDriver::Find(std::string(kOwn).substr(0, std::string(kOwn).size() - 1));
        if (!own) {
            Open();
            own = UiDriver::Find("UIRank/Root/PlayerSelfInfo");
        }
        ASSERT_TRUE(own);
        own->GetComponent<PlayerRankInfo>()->Reflesh(0, c.rank);
        EXPECT_EQ(host.IsShown(std::string(kOwn) + "RankText"), c.number);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(MedalShown(kOwn, k), k == c.medal) << k;
    }
}

TEST_F(UIRankTest, FetchDroppedByABusyClientIsSentAgainAtTheTenSecondMark) {
    Server().Hold();
    DatabaseMgr::Instance().UpdateHighestLevel();  // the start-up upload, still on its way
    eng::PlayerPrefs::Save();
    Server().WaitForHeldCall();
    UIManager::ShowUI("UIRank");
    // The fetch made on opening meets the held upload and is dropped, so no answer is on its way
    // once the upload ends.
    host.RunFrames(1);
    Server().Release();
    WaitIdle();
    const size_t callsBefore = Server().Calls().size();
    // With the frame above this makes 70, so the countdown shows 9.
    host.RunFrames(69);
    EXPECT_EQ(Text("UIRank/Root/Loading/LoadingText"), "Loading(9s)...");
    // Adds 625 frames for a total of 695, just short of the ten seconds that 700 frames stand for,
    // so no new call may have been made yet.
    host.RunFrames(70 * 9 - 5);
    EXPECT_EQ(Text("UIRank/Root/Loading/LoadingText"), "Loading(1s)...");
    WaitIdle();
    EXPECT_EQ(Server().Calls().size(), callsBefore);
    // Reaches 705 frames and passes the mark, so exactly one more call goes out, for the level
    // list.
    host.RunFrames(10);
    WaitIdle();
    ASSERT_EQ(Server().Calls().size(), callsBefore + 1);
    EXPECT_EQ(Server().Calls().back().procedure, "GetTopLevelDataAndUserRank");
    Settle();
    EXPECT_TRUE(host.IsShown("UIRank/Root/ScrollContent"));
}

TEST_F(UIRankTest, FailedFetchKeepsTheLoadingViewAndTheNextMarkShowsTheListOnceTheServerIsBack) {
    Server().SetRefuse("Can't connect to server");
    Open();
    // The failure is reported from the request, and the panel needs a frame to act on it.
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UIRank/Root/Loading"));
    EXPECT_FALSE(host.IsShown("UIRank/Root/RankMask"));  // a failure only lifts the mask
    EXPECT_FALSE(host.IsShown("UIRank/Root/Loading/LoadFailedTip"));
    Server().SetRefuse(std::nullopt);
    PutPlayers(2);
    // Enough frames to pass the next ten-second mark, where the panel asks again by itself.
    host.RunFrames(70 * 10);
    Settle();
    EXPECT_TRUE(host.IsShown("UIRank/Root/ScrollContent"));
    EXPECT_EQ(Column("Nickname").size(), 2u);
}

TEST_F(UIRankTest, AnswerForTheOtherTabWaitsAndIsClearedByTheNextFetch) {
    PutPlayers(2);
    Open();
    // Held only after the level list has been shown, so that the next fetch is the one that gets
    // stuck.
    Server().Hold();
    ASSERT_TRUE(host.Tap("UIRank/Root/RankTapBtn"));  // score fetch under way
    Server().WaitForHeldCall();
    ASSERT_TRUE(host.Tap("UIRank/Root/RankTapBtn"));  // back to Level: dropped, the client is busy
    Server().Release();
    Settle();
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UIRank/Root/Loading"));  // the score answer is not shown on the Level tab
    {
        // The block releases the lock before frames and the worker run again, as both may need the
        // published fields.
        DatabaseMgr& front = DatabaseMgr::Instance();
        std::lock_guard lock(front.Lock);
        EXPECT_TRUE(front.GetedScoreRankData);
    }
    host.RunFrames(70 * 10);  // the retry fetches the level list, clearing the waiting one
    Settle();
    EXPECT_TRUE(host.IsShown("UIRank/Root/ScrollContent"));
    EXPECT_EQ(Column("RankDataText")[0], "Lv 50");
    DatabaseMgr& front = DatabaseMgr::Instance();
    std::lock_guard lock(front.Lock);
    EXPECT_FALSE(front.GetedScoreRankData);
}

TEST_F(UIRankTest, SubmittedNicknameIsSavedUploadedAndShownAtOnce) {
    Server().Put(kWeek, Prefs().PlayerGuid(), {"DEU", "Old name", 3, 30});
    Open();
    auto* input = UiDriver::Find("UIRank/Root/NickNameInput")->GetComponent<eng::InputField>();
    // An empty name is ignored: nothing is marked as chosen.
    input->onEndEdit.Invoke("");
    EXPECT_EQ(Prefs().SetedNickname(), 0);
    input->onEndEdit.Invoke("Speedy");
    EXPECT_EQ(Prefs().PlayerNickname(), "Speedy");
    EXPECT_EQ(Prefs().SetedNickname(), 1);
    // No wait for the worker here, so the new name has to come from the save and not from the
    // server's answer.
    host.RunFrames(1);
    EXPECT_EQ(Text(std::string(kOwn) + "Nickname"), "Speedy");
    EXPECT_EQ(Column("Nickname"), (std::vector<std::string>{"Speedy"}));  // the server still says "Old name"
    WaitIdle();
    EXPECT_EQ(Server().Get(kWeek, Prefs().PlayerGuid())->nickname, "Speedy");
    // Opening the panel again must fill the input field with the saved name.
    UIManager::HideUI("UIRank");
    Open();
    EXPECT_EQ(input->text(), "Speedy");
}

TEST_F(UIRankTest, ClosingInAnotherModeReturnsToThatModesHomeScreen) {
    // Makes the game report the Monster mode, so that closing must not lead to the usual start
    // screen.
    GameMode::Probes().monster = [] { return true; };
    UIManager::SetMainUI("UIGameMission");  // stands in for the Monster home screen
    Open();
    ASSERT_TRUE(host.Tap("UIRank/Root/Close"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRank"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGameMission"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIStart"));
}
