/*
 * Builds the coin counter, the energy counter and the currency bar by hand, then checks the text
 * and visibility they give the player. A test stores a balance through PlayerPrefsManager, lets
 * GameHost run a frame and reads the label back, so data goes from the store through the widget's
 * frame update to the Text. Widgets are put together inside an AwakeScope, which must close before
 * the first check because the starting texts are expected without a frame having run. Coin labels
 * can also be driven by a count-up instead of the stored balance, and several tests set one
 * against the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/PendingPanel.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UICurrencyInfo.h"
#include "core/UIManager.h"
#include "engine/core/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/RemoteConfigService.h"
#include "tests/support/GameHost.h"

namespace {

// Puts the Text on a child object of its own, so a widget field can point at it the way it would
// in a real layout.
eng::Text* Label(const char* name, eng::Transform* parent) {
    return eng::GameObject::CreateWith<eng::RectTransform>(name, parent)->AddComponent<eng::Text>();
}

class Counters : public ::testing::Test {
protected:
    // With updateSelf true the counter copies the stored balance on its own; with false it moves
    // only through UpdateCoin, GetCoinAct and CoinCompletedAct.
    PlayerCoin* MakeCoinCounter(bool updateSelf) {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("PlayerCoin");
        // Stays open until the return, so the fields below are filled in before the counter's
        // start-up uses them. Without it CoinText would still be unset when the first balance is
        // written.
        eng::Player::AwakeScope scope;
        auto* counter = go->AddComponent<PlayerCoin>();
        counter->UpdateSelf = updateSelf;
        counter->CoinText = Label("CoinText", go->transform());
        counter->CoinBG = eng::GameObject::CreateWith<eng::RectTransform>("CoinBG", go->transform());
        return counter;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    GameHost host;
};

}  // namespace

TEST_F(Counters, TheLastEnabledCoinCounterTakesTheFlyingCoins) {
    PlayerCoin* home = MakeCoinCounter(true);
    EXPECT_EQ(PlayerCoin::Instance(), home);
    PlayerCoin* pop = MakeCoinCounter(false);
    EXPECT_EQ(PlayerCoin::Instance(), pop);
    // Switching the older counter off and on makes it the last one enabled, which shows that
    // Instance follows enabling and not creation.
    home->gameObject()->SetActive(false);
    home->gameObject()->SetActive(true);
    EXPECT_EQ(PlayerCoin::Instance(), home);
    eng::Destroy(home->gameObject());
    // Destroy takes effect with the frame. The other counter still exists, yet Instance becomes
    // null and does not fall back to it.
    host.RunFrames(1);
    EXPECT_EQ(PlayerCoin::Instance(), nullptr);
}

TEST_F(Counters, ACountUpAddsOneCoinOrAFlightsTwentyFifthAndNeverPassesTheBalance) {
    struct Flight {
        int coins, shownFrom, arrivals, shownAfter;
    };
    // The step is coins / 25 but at least 1. A flight of 24 steps by 1, so 24 arrivals give 1024;
    // a flight of 100 steps by 4, so 25 arrivals give 1100. Thirty arrivals would reach 1120 but
    // stop at the balance of 1100.
    for (Flight f : {Flight{24, 1000, 24, 1024}, Flight{100, 1000, 25, 1100}, Flight{100, 1000, 30, 1100},
                     Flight{25, 1100, 25, 1125}}) {
        PlayerCoin* counter = MakeCoinCounter(false);
        // The balance already includes the flight before the first coin arrives, because it is the
        // ceiling for the count-up.
        prefs.SetPlayerCoin(f.shownFrom + f.coins);
        counter->UpdateCoin(f.shownFrom);
        for (int i = 0; i < f.arrivals; ++i)
            counter->GetCoinAct(f.coins);
        EXPECT_EQ(counter->CurShowCoin, f.shownAfter) << f.coins << " coins, " << f.arrivals << " arrivals";
        EXPECT_EQ(counter->CoinText->text(), std::to_string(f.shownAfter));
        counter->CoinCompletedAct(f.shownFrom + f.coins);
        EXPECT_EQ(counter->CurShowCoin, f.shownFrom + f.coins);
    }
}

TEST_F(Counters, ACounterThatUpdatesItselfFollowsTheBalanceEveryFrame) {
    prefs.SetPlayerCoin(1500);
    PlayerCoin* counter = MakeCoinCounter(true);
    EXPECT_EQ(counter->CoinText->text(), "1500");
    counter->GetCoinAct(10);  // its count-up shows for one frame at most
    prefs.SetPlayerCoin(1650);
    host.RunFrames(1);
    EXPECT_EQ(counter->CoinText->text(), "1650");
}

TEST_F(Counters, EnergyShowsCountOverCapAndTheRecoveryTipBelowTheCap) {
    prefs.SetPlayerEnergy(12);
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("PlayerEnergy");
    PlayerEnergy* energy = nullptr;
    {
        // The inner block closes the scope before the checks, so the counter has started and
        // written its text by then.
        eng::Player::AwakeScope scope;
        energy = go->AddComponent<PlayerEnergy>();
        energy->EnergyText = Label("EnergyText", go->transform());
        energy->TimeTip = eng::GameObject::CreateWith<eng::RectTransform>("TimeTip", go->transform());
        energy->TimeText = Label("TimeText", energy->TimeTip->transform());
    }
    EXPECT_EQ(PlayerEnergy::Instance(), energy);
    EXPECT_EQ(energy->EnergyText->text(), "12/30");
    EXPECT_TRUE(energy->TimeTip->activeSelf());
    // Reaching the cap hides the recovery tip: 12 of 30 shows it, 30 of 30 does not.
    prefs.SetPlayerEnergy(30);
    host.RunFrames(1);
    EXPECT_EQ(energy->EnergyText->text(), "30/30");
    EXPECT_FALSE(energy->TimeTip->activeSelf());
}

class CurrencyBar : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("UICurrencyInfo");
        eng::Player::AwakeScope scope;
        bar = go->AddComponent<UICurrencyInfo>();
        bar->Root = eng::GameObject::CreateWith<eng::RectTransform>("Root", go->transform());
        // Starts hidden, so that Show has something to turn on. The coin text is still expected to
        // be filled in before Show is called.
        bar->Root->SetActive(false);
        eng::Transform* root = bar->Root->transform();
        bar->UIGemInfo = eng::GameObject::CreateWith<eng::RectTransform>("UIGemInfo", root);
        bar->GemText = Label("GemText", bar->UIGemInfo->transform());
        bar->UICoinInfo = eng::GameObject::CreateWith<eng::RectTransform>("UICoinInfo", root);
        bar->CoinText = Label("CoinText", bar->UICoinInfo->transform());
        bar->UIEnergyInfo = eng::GameObject::CreateWith<eng::RectTransform>("UIEnergyInfo", root);
        bar->EnergyText = Label("EnergyText", bar->UIEnergyInfo->transform());
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    GameHost host;
    UICurrencyInfo* bar = nullptr;
};

TEST_F(CurrencyBar, ShowsTheStoredBalancesAndFollowsThemUnlessACountUpRuns) {
    EXPECT_EQ(UICurrencyInfo::Instance(), bar);
    EXPECT_EQ(bar->CoinText->text(), "1000");
    bar->Show();
    EXPECT_TRUE(bar->Root->activeSelf());
    // Holds back the coin label only: it keeps 1200 while the balance is 1700, and the gem label
    // still moves to 35 in the same frame.
    bar->CoinAutoRefleshEnable = false;
    bar->SetCoin(1200);
    prefs.SetPlayerCoin(1700);
    prefs.SetPlayerDiamond(35);
    host.RunFrames(1);
    EXPECT_EQ(bar->CoinText->text(), "1200");
    EXPECT_EQ(bar->GemText->text(), "35");
    bar->CoinAutoRefleshEnable = true;
    host.RunFrames(1);
    EXPECT_EQ(bar->CoinText->text(), "1700");
    bar->Hide();
    EXPECT_FALSE(bar->Root->activeSelf());
}

TEST_F(CurrencyBar, OverTheSixChestPanelTheEnergyPartStaysHidden) {
    UIManager::SetCanvas(eng::GameObject::CreateWith<eng::RectTransform>("Canvas"));
    // ShowUI needs a class under this name; a PendingPanel is enough, since the bar's choice
    // depends on the panel being open and not on its content.
    UIManager::RegisterPanelClass("UISixRandomChest", [] { return std::make_unique<PendingPanel>(); });
    UIManager::ShowUI("UISixRandomChest");
    bar->Show();
    EXPECT_TRUE(bar->UIGemInfo->activeSelf());
    EXPECT_TRUE(bar->UICoinInfo->activeSelf());
    EXPECT_FALSE(bar->UIEnergyInfo->activeSelf());
    // An explicit state wins over the chest panel's rule: the 0 in second place hides the coins
    // and the 1 in third place shows the energy.
    bar->SetState(1, 0, 1);
    EXPECT_FALSE(bar->UICoinInfo->activeSelf());
    EXPECT_TRUE(bar->UIEnergyInfo->activeSelf());
}

TEST_F(CurrencyBar, EnergyTextFollowsTheCountAndTheCapFrameByFrame) {
    prefs.SetPlayerEnergy(12);
    host.RunFrames(1);
    EXPECT_EQ(bar->EnergyText->text(), "12/30");
    prefs.SetPlayerEnergy(13);
    host.RunFrames(1);
    EXPECT_EQ(bar->EnergyText->text(), "13/30");
    RemoteConfigService::Current()->SetDefaults({{"cfg_maxEnergy", int64_t{40}}});
    host.RunFrames(1);
    EXPECT_EQ(bar->EnergyText->text(), "13/40") << "a new cap from the remote settings";
    // Neither the count nor the cap changes here, so a bar that wrote only on a change would leave
    // the question mark standing.
    bar->EnergyText->SetText("?");
    host.RunFrames(1);
    EXPECT_EQ(bar->EnergyText->text(), "13/40") << "the bar writes its text back over anything else";
}
