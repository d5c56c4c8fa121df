// The six random chests: two grand prizes in every set and never from the chests the draw keeps
// them out of, prizes that are missing cars or coin sums, keys spent and refilled, and the panel
// that holds a new player until three chests are open.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "monetisation/RandomChestMgr.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monetisation/UISixRandomChest.h"
#include "park/CarsDisplayMgr.h"
#include "park/MergeInfoMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/ParkStartUp.h"

namespace {

using Kind = RandomChestMgr::PrizeType;

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

RandomChestMgr& Chests() {
    return RandomChestMgr::Instance();
}

// Loads the park tables without starting a scene, which is enough for the tests that talk to the
// manager directly.
class RandomChests : public ::testing::Test {
protected:
    void SetUp() override { LoadParkTables(); }
    // Adds to the cars already owned and takes none away, so calls in one test pile up.
    static void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) MergeInfoMgr::Instance().AddMergedOutCar(id, 1);
    }
    GameHost host;
};

// Plays whole sets through the manager alone, each from its own seed, so a failure names a seed
// that can be run again.
TEST_F(RandomChests, EverySeededSetPaysExactlyTwoGrandPrizesTheSecondFromTheFourthChestOn) {
    std::set<int> firsts, seconds;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        // Seeding comes before init, which already fills the grand prizes of the set.
        eng::Random::InitState(seed);
        Chests().init();
        std::vector<int> grand;
        for (int chest = 1; chest <= 6; ++chest) {
            // Drawing a prize and recording it are two calls. OnClickChest raises the counts of
            // opened chests and grand prizes, so it has to follow each draw before the next one is
            // made.
            const Kind kind = Chests().GetRandomPrize();
            if (kind == Kind::GrandPrize) grand.push_back(chest);
            Chests().OnClickChest(kind);
        }
        // Stops the test on a wrong count, since the next line reads the second entry.
        ASSERT_EQ(grand.size(), 2u) << "seed " << seed;
        ASSERT_GE(grand[1], 4) << "seed " << seed << ": the second grand prize came from chest " << grand[1];
        firsts.insert(grand[0]);
        seconds.insert(grand[1]);
    }
    // Equality checks both directions: no grand prize outside these chests, and each of them
    // reached by some seed. A first prize in chest 5 leaves just chest 6 for the second.
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seconds, (std::set<int>{4, 5, 6}));
}

// Missing colours are offered in the order Ruby, Teal, Gold, and coins fill a place for which no
// car is left.
TEST_F(RandomChests, GrandPrizesAreTheMissingColoursOfTheReachedLevelsOrCoins) {
    struct Case {
        std::initializer_list<const char*> owned;
        const char* car1;  // "" for coins
        const char* car2;
    };
    // The owned cars are not reset between cases, so the list must run from none owned to all
    // owned.
    const Case cases[] = {
        {{}, "Morva_Ruby", "Morva_Teal"},
        {{"Morva_Ruby"}, "Morva_Teal", "Morva_Gold"},
        {{"Morva_Ruby", "Morva_Teal"}, "Morva_Gold", ""},
        {{"Morva_Ruby", "Morva_Teal", "Morva_Gold"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car1 + std::string("/") + c.car2);
        Own(c.owned);
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            eng::Random::InitState(seed);
            Chests().init();
            const ChestGrandPrize& g = Chests().GrandPrize;
            EXPECT_EQ(g.car_1_id, c.car1);
            EXPECT_EQ(g.car_2_id, c.car2);
            // Each prize uses one half of its fields and marks the other with -1: a car has level
            // 1 and coins -1, a coin prize has an empty id, level -1 and 2000 to 3999 coins.
            for (auto [id, lv, coins] : {std::tuple{g.car_1_id, g.car_1_lv, g.coin_1_count},
                                         std::tuple{g.car_2_id, g.car_2_lv, g.coin_2_count}}) {
                if (id.empty()) {
                    EXPECT_EQ(lv, -1);
                    EXPECT_GE(coins, 2000);
                    EXPECT_LE(coins, 3999);
                } else {
                    EXPECT_EQ(lv, 1);
                    EXPECT_EQ(coins, -1);
                }
            }
        }
    }
}

TEST_F(RandomChests, OrdinaryPrizesPayAHundredToEightHundredNinetyNineAndGemPrizesStartAtFive) {
    int low = 1000, high = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        eng::Random::InitState(seed);
        const int before = Prefs().PlayerCoin();
        // The call pays the coins itself and returns the amount, so the balance must rise by just
        // that.
        const int amount = Chests().OnGetRandomCoin();
        EXPECT_EQ(Prefs().PlayerCoin(), before + amount);
        low = std::min(low, amount);
        high = std::max(high, amount);
    }
    // The outer limits are 100 and 899. The two inner checks make sure that 2000 seeds come close
    // to both ends, so a range that shrank would fail.
    EXPECT_GE(low, 100);
    EXPECT_LT(low, 110);
    EXPECT_LE(high, 899);
    EXPECT_GT(high, 880);

    // The first gem prize of a save is fixed at 5, so it is taken before the loop. Later ones are
    // anywhere from 1 to 5.
    EXPECT_EQ(Chests().OnGetRandomGem(), 5);
    for (int i = 0; i < 200; ++i) {
        const int gems = Chests().OnGetRandomGem();
        EXPECT_GE(gems, 1);
        EXPECT_LE(gems, 5);
    }
    // The first prize plus the 200 from the loop.
    EXPECT_EQ(RandomChestMgr::GetedGemChestCount(), 201);
}

// Two chests are opened on a single key: the key count stops at 0 while both chests are counted.
// The gem prize raises the opened count but not the grand prize count.
TEST_F(RandomChests, OpeningAChestCountsItAndNeverTakesTheKeysBelowZero) {
    Chests().init();
    Prefs().SetPlayerKey(1);
    Chests().OnClickChest(Kind::GrandPrize);
    Chests().OnClickChest(Kind::GemPrize);
    EXPECT_EQ(Prefs().PlayerKey(), 0);
    EXPECT_EQ(Chests().OpenedChestCount, 2);
    EXPECT_EQ(Chests().GetedGrandPrizeCount, 1);
    EXPECT_EQ(RandomChestMgr::ClickedChestCount(), 2);
}

// The panel over the first scene, as the old main screen opens it.
class SixChestPanel : public RandomChests {
protected:
    // Replaces the base set-up without calling it, because these tests need the running scene and
    // its UI.
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(1);
    }
    // The keys are set before the panel shows, so its first frames already see the right number.
    void Open(int keys) {
        Prefs().SetPlayerKey(keys);
        UIManager::ShowUI("UISixRandomChest");
        host.RunFrames(2);
    }
    static std::string Chest(int n) { return "UISixRandomChest/Root/Chests/Chest_" + std::to_string(n); }
    // A tap on the box, then one frame for the panel to answer. The tap must land even where the
    // chest is expected to refuse.
    void OpenChest(int n) {
        ASSERT_TRUE(host.Tap(Chest(n) + "/ChestBox"));
        host.RunFrames(1);
    }
    bool Shown(const std::string& name) const { return host.IsShown("UISixRandomChest/Root/" + name); }
    // Calls the button's reward delegate directly, as if the video had been watched to the end. It
    // does not check that the button is showing.
    static void WatchRefillVideo() {
        auto* ad = UIManager::GetUI("UISixRandomChest")->Child("AddKeyBtn")->GetComponent<RewardBase>();
        ASSERT_TRUE(ad && ad->RewardDelegate);
        ad->RewardDelegate();
    }
    // Lit and grey key pips, as "1" and "0".
    std::string Pips(const std::string& row) const {
        // Read from Key_0 to Key_2, so "110" means the last key of the row is out.
        std::string out;
        for (int i = 0; i < 3; ++i) out += Shown("Keys/" + row + "/Key_" + std::to_string(i)) ? "1" : "0";
        return out;
    }
    // Searches the whole play log, so a test that expects silence must clear the log first.
    static bool Heard(const std::string& clip) {
        for (const auto& play : eng::AudioSource::PlayLog())
            if (play.clip == clip) return true;
        return false;
    }
};

TEST_F(SixChestPanel, ANewPlayerOpensThreeChestsBeforeCloseShowsAndTheVideoRefillsTheKeys) {
    Own({"Morva_Ruby", "Morva_Teal", "Morva_Gold"});  // coin prizes only: no car pop-up in the way
    Open(3);
    EXPECT_FALSE(Shown("Close"));
    EXPECT_TRUE(host.IsShown(Chest(1) + "/HandTip")) << "the pointer shows until the first chest of the save";
    EXPECT_EQ(Pips("LightKeyContent"), "111");
    OpenChest(1);
    EXPECT_FALSE(host.IsShown(Chest(1) + "/HandTip"));
    EXPECT_FALSE(host.IsShown(Chest(1) + "/ChestBox"));
    OpenChest(2);
    EXPECT_FALSE(Shown("Close"));
    OpenChest(3);
    EXPECT_EQ(Prefs().PlayerKey(), 0);
    EXPECT_TRUE(Shown("Close"));
    // The refill button is checked after two more frames, once the keys have run out.
    host.RunFrames(2);
    EXPECT_TRUE(Shown("Keys/AddKeyBtn"));
    EXPECT_FALSE(Shown("Keys/LightKeyContent"));

    WatchRefillVideo();
    host.RunFrames(2);
    EXPECT_EQ(Prefs().PlayerKey(), 3);
    EXPECT_FALSE(Shown("Keys/AddKeyBtn"));
    EXPECT_EQ(Pips("LightKeyContent"), "111");
    EXPECT_FALSE(Shown("Close")) << "three keys in hand";
    // One key spent of three brings Close back, as three chests were opened before. The grey row
    // is the reverse of the lit one: "110" against "001".
    OpenChest(4);
    EXPECT_TRUE(Shown("Close"));
    EXPECT_EQ(Pips("LightKeyContent"), "110");
    EXPECT_EQ(Pips("GrayKeyContent"), "001");
}

TEST_F(SixChestPanel, WithoutAKeyAChestRefusesAndNothingChanges) {
    Open(0);
    const int coins = Prefs().PlayerCoin();
    // Leaves just the sounds of the coming tap for the checks below.
    eng::AudioSource::ClearPlayLog();
    OpenChest(2);
    EXPECT_TRUE(Heard("BoxRefuse"));
    EXPECT_FALSE(Heard("OpenBox"));
    EXPECT_TRUE(host.IsShown(Chest(2) + "/ChestBox"));
    EXPECT_EQ(Prefs().PlayerCoin(), coins);
    EXPECT_EQ(RandomChestMgr::ClickedChestCount(), 0);
    EXPECT_TRUE(Shown("Close")) << "without a key the panel never holds a new player";
}

TEST_F(SixChestPanel, CoinGrandPrizesPayWhatTheTopShowsAndAFullyOpenedSetLetsThePlayerGo) {
    Own({"Morva_Ruby", "Morva_Teal", "Morva_Gold"});  // no car left to give
    Open(3);
    ASSERT_TRUE(Shown("GrandPrizes/CoinGrandPrize_1"));
    ASSERT_FALSE(Shown("GrandPrizes/CarGrandPrize_1"));
    // A copy, so the expected amounts stay as drawn while the set is played out.
    const ChestGrandPrize grand = Chests().GrandPrize;
    EXPECT_EQ(host.TextOf("UISixRandomChest/Root/GrandPrizes/CoinGrandPrize_1/CoinCount"),
              "\u00d7" + std::to_string(grand.coin_1_count));
    const int before = Prefs().PlayerCoin();
    int paidShown = 0;
    std::vector<std::string> grandTexts;
    for (int n = 1; n <= 6; ++n) {
        // Three keys cover the first three chests, so the refill comes before the fourth.
        if (Prefs().PlayerKey() == 0) {
            WatchRefillVideo();
            host.RunFrames(1);
        }
        OpenChest(n);
        const std::string base = Chest(n);
        // Grand prizes show under CoinReward and the other four chests under GemReward. Both texts
        // are added to one sum that must match the coins gained, so the GemReward label counts
        // coins here as well.
        const bool coinGrand = host.IsShown(base + "/CoinReward");
        const std::string text = *host.TextOf(base + (coinGrand ? "/CoinReward/CountText" : "/GemReward/CountText"));
        if (coinGrand) grandTexts.push_back(text);
        // Skips the multiplication sign by its length in bytes, which is more than one in UTF-8.
        paidShown += std::stoi(text.substr(std::string("\u00d7").size()));
    }
    // The first grand prize opened pays the first sum and the second pays the other, whichever
    // chests they came from.
    EXPECT_EQ(grandTexts, (std::vector<std::string>{"\u00d7" + std::to_string(grand.coin_1_count),
                                                    "\u00d7" + std::to_string(grand.coin_2_count)}));
    EXPECT_EQ(Prefs().PlayerCoin(), before + paidShown);

    // All six open with no key left: no refill, three grey pips, and the way out.
    host.RunFrames(2);
    EXPECT_EQ(Prefs().PlayerKey(), 0);
    EXPECT_FALSE(Shown("Keys/AddKeyBtn"));
    EXPECT_EQ(Pips("GrayKeyContent"), "111");
    EXPECT_TRUE(Shown("Close"));
    ASSERT_TRUE(host.Tap("UISixRandomChest/Root/Close"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UISixRandomChest"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIPlay"));
}

TEST_F(SixChestPanel, ACarGrandPrizeIsOwnedShownUncoveredAndAnnouncedByTheCarPopUp) {
    Open(3);
    ASSERT_TRUE(Shown("GrandPrizes/CarGrandPrize_1"));
    EXPECT_TRUE(Shown("GrandPrizes/CarGrandPrize_1/ShadowIcon"));
    EXPECT_FALSE(Shown("GrandPrizes/CarGrandPrize_1/CarIcon"));
    int n = 1;
    // The test sets no seed, so it opens chests until the first grand prize turns up. The fifth
    // chest is the latest it can come from.
    while (Chests().GetedGrandPrizeCount == 0 && n <= 5) {
        if (Prefs().PlayerKey() == 0) WatchRefillVideo();
        OpenChest(n++);
    }
    ASSERT_EQ(Chests().GetedGrandPrizeCount, 1) << "the first grand prize comes by the fifth chest";
    // The counter already points at the next chest, so the one just opened is n - 1.
    EXPECT_TRUE(host.IsShown(Chest(n - 1) + "/CarReward"));
    // With no car owned, Ruby is the first missing colour and so the first prize.
    EXPECT_TRUE(MergeInfoMgr::Instance().IsCarMergedOut("Morva_Ruby"));
    EXPECT_TRUE(CarsDisplayMgr::Instance().CarDisplay("Morva_Ruby"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRolledCar"));
    EXPECT_TRUE(Shown("GrandPrizes/CarGrandPrize_1/CarIcon"));
    EXPECT_FALSE(Shown("GrandPrizes/CarGrandPrize_1/ShadowIcon"));
    // The second prize is still to be won, so its car stays covered.
    EXPECT_TRUE(Shown("GrandPrizes/CarGrandPrize_2/ShadowIcon"));
}

}  // namespace
