// The road's level chests on the one chest store the Monster chests share, and the chest row:
// slots filled and emptied in order, the first chest's fixed gems and the weighted draw, energy
// spent or the energy shop, and a damaged record.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ChestStore.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EnergyDaysMgr.h"
#include "road/TrelmChestsMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

// Every test launches the first scene and then works on the chest slots through TrelmChestsMgr,
// whose state is also kept in PlayerPrefs. Some tests check the store alone: filling and emptying
// slots, paying gems, reading the record again. Others build a small chest row and press its
// buttons, which takes the path from the energy check through the claim to the emptied slot and
// the message sent. The Monster test builds a second ChestStore with its own keys to show that the
// two do not mix.
class LevelChestsTest : public ::testing::Test {
protected:
    void SetUp() override { host.LaunchFirstScene(); }

    static TrelmChestsMgr& Mgr() { return TrelmChestsMgr::Instance(); }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // Lists the slots in stored order, so a comparison shows which slot is filled and not only how
    // many.
    static std::vector<bool> Filled() {
        std::vector<bool> out;
        for (const ChestUnit& u : Mgr().Chests().Items)
            out.push_back(u.Enable);
        return out;
    }

    // A chest row of three slots as the home screen carries it.
    TrelmChests* MakeRow() {
        eng::GameObject* go = eng::GameObject::Create("TrelmChests", UIManager::Canvas()->transform());
        // The row stays inactive until all its slots and items are wired up, so that it first
        // becomes active with complete lists.
        go->SetActive(false);
        auto* row = go->AddComponent<TrelmChests>();
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* bg = eng::GameObject::Create("ChestBG", go->transform());
            eng::GameObject* chest = eng::GameObject::Create("Chest", go->transform());
            auto* item = chest->AddComponent<TrelmChestItem>();
            // The index counts from 0 and the id from 1: ChestItems[1] therefore stands for the
            // slot the manager knows as chest 2.
            item->ChestIndex = i;
            item->ChestId = i + 1;
            item->OpenChest = chest->AddComponent<eng::Button>();
            item->EnergyText = chest->AddComponent<eng::Text>();
            item->TrelmChests = row;
            row->ChestBGs.push_back(bg);
            row->ChestItems.push_back(item);
        }
        go->SetActive(true);
        host.RunFrames(1);  // the items bind their buttons
        return row;
    }

    GameHost host;
};

}  // namespace

TEST_F(LevelChestsTest, AFreshInstallSavesThreeEmptySlotsInOrder) {
    // Compares the saved text itself, so a change in field names, their order or the starting
    // values shows up here. An OpenEnergy of -1 marks a slot that has never held a chest.
    EXPECT_EQ(eng::PlayerPrefs::GetString("PlayerTrelmChests"),
              R"({"Items":[{"ChestId":1,"OpenEnergy":-1,"Enable":false},{"ChestId":2,"OpenEnergy":-1,"Enable":false},)"
              R"({"ChestId":3,"OpenEnergy":-1,"Enable":false}]})");
    EXPECT_EQ(Mgr().ChestCount(), 0);
    EXPECT_EQ(Mgr().GetFirstEnableChestIndex(), -1);
    EXPECT_FALSE(Mgr().EnableOpenChest());
}

TEST_F(LevelChestsTest, AFourthChestIsDroppedAndAnEmptiedSlotIsTheNextOneFilled) {
    // The fourth call finds no empty slot and changes nothing: it neither replaces a chest nor
    // raises the count.
    for (int i = 0; i < 4; ++i)
        Mgr().AddChest(15);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Mgr().ChestCount(), 3);

    Mgr().RemoveChest(2);
    // An unknown id is ignored, so the count goes down by one for the two calls and not by two.
    Mgr().RemoveChest(99);  // no such slot
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Mgr().ChestCount(), 2);
    EXPECT_EQ(Mgr().GetChestInfo(2)->OpenEnergy, 15) << "an emptied slot keeps its last price";
    EXPECT_FALSE(Mgr().IsChestEnable(99));
    EXPECT_FALSE(Mgr().GetChestInfo(99).has_value());

    // Slot 2 is the only gap and takes the new chest; the others are not moved up to close it.
    Mgr().AddChest(15);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));

    // The next launch reads the same slots and counts them again.
    host.Relaunch();
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Mgr().ChestCount(), 3);
}

TEST_F(LevelChestsTest, TheFirstChestPaysFiveGemsAndLaterOnesTheWeightedDraw) {
    Prefs().SetPlayerDiamond(0);
    EXPECT_EQ(Mgr().OnClaimChest(), 5);
    EXPECT_EQ(Prefs().PlayerDiamond(), 5);
    // This saved flag tells the fixed first payment from the later draws, so it has to be set by
    // the first claim.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("TrelmPlayChest_Clicked"), 1);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGemRewardTip"));

    // Half the draws are bounded at 2.99 (1 or 2 gems), a tenth at 5.99 (up to 5).
    std::map<int, int> seen;
    // Begins with the 5 gems of the first chest, so that the sum can be compared with the player's
    // whole balance after the loop.
    int total = 5;
    for (int i = 0; i < 4000; ++i) {
        int gems = Mgr().OnClaimChest();
        ++seen[gems];
        total += gems;
    }
    EXPECT_EQ(Prefs().PlayerDiamond(), total);
    // The map is sorted by key, so its first and last entries are the smallest and largest
    // payments seen.
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 5);
    EXPECT_EQ(seen.size(), 5u);
    // With 4000 draws the counts lie far enough apart to compare neighbours: each larger payment
    // must turn up less often than the one below it.
    EXPECT_GT(seen[1], seen[2]);
    EXPECT_GT(seen[2], seen[3]);
    EXPECT_GT(seen[3], seen[4]);
    EXPECT_GT(seen[4], seen[5]);
}

TEST_F(LevelChestsTest, TheMonsterChestsDrawFromTheSameStoreWithTheirOwnBoundsAndKeys) {
    ChestStore monster({"PlayerMonsterChests", "MonsterPlayChest_Clicked", "MonsterChest", {2, 3, 4, 5}, true});
    monster.Init();
    EXPECT_EQ(monster.Chests().Items.size(), 3u);
    monster.AddChest(15);
    EXPECT_FALSE(Mgr().IsChestEnable(1)) << "the two modes keep their own slots";
    // The Monster store has its own first-claim key, so its first chest also pays 5 and leaves the
    // other store's flag at 0.
    EXPECT_EQ(monster.OnClaimChest(), 5);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("TrelmPlayChest_Clicked"), 0);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(monster.OnClaimChest());
    EXPECT_EQ(*seen.begin(), 1);
    // The largest payment is only bounded here, not required to appear, while 4 must be among the
    // 2000 draws.
    EXPECT_LE(*seen.rbegin(), 5);
    EXPECT_TRUE(seen.count(4));
}

TEST_F(LevelChestsTest, AChestRecordThatCannotBeReadIsKeptAsideAndTheSlotsStartAgain) {
    // Three kinds of damage: text that is not JSON, a valid object without any slots, and valid
    // JSON that is not an object. All are treated alike.
    for (const char* bad : {"{not json", R"({"Items":[]})", R"([1,2,3])"}) {
        eng::PlayerPrefs::SetString("PlayerTrelmChests", bad);
        // Removes the copy left by the previous round, so each round has to save its own damaged
        // text.
        eng::PlayerPrefs::DeleteKey("PlayerTrelmChests_Damaged");
        LogCapture log;
        // Init reads the record again, which tests loading without a relaunch.
        Mgr().Init();
        EXPECT_EQ(eng::PlayerPrefs::GetString("PlayerTrelmChests_Damaged"), bad);
        EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u) << bad;
        EXPECT_EQ(Filled(), (std::vector<bool>{false, false, false})) << bad;
        EXPECT_EQ(Mgr().GetChestInfo(3)->OpenEnergy, -1);
    }
}

TEST_F(LevelChestsTest, OpeningAChestSpendsItsEnergyOrOpensTheEnergyShop) {
    Mgr().AddChest(15);
    Mgr().AddChest(15);
    TrelmChests* row = MakeRow();
    // The row must take its state from the two chests added before it was built: items are shown
    // for filled slots, and the background is left for the empty one.
    ASSERT_TRUE(row->ChestItems[0]->gameObject()->activeSelf());
    ASSERT_TRUE(row->ChestItems[1]->gameObject()->activeSelf());
    EXPECT_FALSE(row->ChestItems[2]->gameObject()->activeSelf());
    EXPECT_TRUE(row->ChestBGs[2]->activeSelf());
    EXPECT_EQ(row->ChestItems[0]->EnergyText->text(), "15");

    std::vector<int> claimed;
    // Collects the ids of opened chests from the message, so the test can also tell that a refused
    // opening sends none.
    MsgHandler heard = [&](const MessageKeyValue& kv) {
        if (kv.key == "Claimed" && kv.Get<int>()) claimed.push_back(*kv.Get<int>());
    };
    MessageMgr::AddMsgListener("TrelmChest", heard);

    // One unit short of the price of 15. The press must open the shop and leave energy, chest and
    // message untouched.
    Prefs().SetPlayerEnergy(14);
    Prefs().SetPlayerDiamond(0);
    row->ChestItems[1]->OpenChest->onClick.Invoke();
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIEnergyShop"));
    EXPECT_EQ(Prefs().PlayerEnergy(), 14);
    EXPECT_TRUE(Mgr().IsChestEnable(2)) << "the chest stays";
    EXPECT_TRUE(claimed.empty());
    UIManager::HideUI("UIEnergyShop");

    Prefs().SetPlayerEnergy(20);
    row->ChestItems[1]->OpenChest->onClick.Invoke();
    // 20 energy less the price of 15 leaves 5. The 5 gems are the fixed payment for the first
    // chest ever opened, so the amount does not depend on the draw.
    EXPECT_EQ(Prefs().PlayerEnergy(), 5);
    EXPECT_EQ(Prefs().PlayerDiamond(), 5);
    EXPECT_FALSE(Mgr().IsChestEnable(2));
    EXPECT_TRUE(Mgr().IsChestEnable(1)) << "the other slots stay as they were";
    EXPECT_FALSE(row->ChestItems[1]->gameObject()->activeSelf());
    EXPECT_TRUE(row->ChestBGs[1]->activeSelf());
    // The message carries the chest's id, 2, and not the gems paid.
    EXPECT_EQ(claimed, (std::vector<int>{2}));

    // With unlimited-energy days a chest opens without spending.
    EnergyDaysMgr::Instance().AddDays(1);
    host.RunFrames(1);
    Prefs().SetPlayerEnergy(3);
    row->ChestItems[0]->OpenChest->onClick.Invoke();
    EXPECT_FALSE(Mgr().IsChestEnable(1));
    EXPECT_EQ(Prefs().PlayerEnergy(), 3);
    EXPECT_EQ(claimed, (std::vector<int>{2, 1}));
    // The handler refers to a local list, so it has to be removed before the test returns; a later
    // message would otherwise write to a list that no longer exists.
    MessageMgr::RemoveMsgListener("TrelmChest", heard);
}

TEST_F(LevelChestsTest, TheTapHintShowsUntilTheFirstChestIsOpenedWhileItIsAffordable) {
    Mgr().AddChest(15);
    TrelmChests* row = MakeRow();
    eng::GameObject* tip = eng::GameObject::Create("TapChestTip", row->transform());
    row->TapChestTip = tip;
    Prefs().SetPlayerEnergy(14);
    // The hint is updated in a frame, not when the energy is set. 14 is below the price and keeps
    // it hidden; 15 meets the price exactly and is enough.
    host.RunFrames(1);
    EXPECT_FALSE(tip->activeSelf());
    Prefs().SetPlayerEnergy(15);
    host.RunFrames(1);
    EXPECT_TRUE(tip->activeSelf());
    row->ChestItems[0]->OpenChest->onClick.Invoke();
    // Slot 1 was just emptied and is filled again first. Switching the row off and on makes it
    // read the slots anew and show the chest.
    Mgr().AddChest(15);
    row->gameObject()->SetActive(false);
    row->gameObject()->SetActive(true);
    Prefs().SetPlayerEnergy(50);
    host.RunFrames(1);
    // The chest is on show and 50 energy would pay for it, so the earlier opening is the only
    // thing left that can keep the hint hidden.
    EXPECT_TRUE(row->ChestItems[0]->InShowing);
    EXPECT_FALSE(tip->activeSelf()) << "never again once a chest was opened";
}
