// The piggy bank: level results fill the current bank up to its maximum, a purchase pays it out
// and moves on to the next bank, and a damaged store neither crashes nor takes energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/PiggyBankMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

class PiggyBank : public ::testing::Test {
protected:
    static PiggyBankMgr& Bank() { return PiggyBankMgr::Instance(); }
    static int SavedEnergy() { return eng::PlayerPrefs::GetInt("PiggyBank_CurBankEnergy", -1); }
    static int SavedIndex() { return eng::PlayerPrefs::GetInt("PiggyBank_BankIndex", -1); }
    static int SavedTrigger() { return eng::PlayerPrefs::GetInt("PiggyBank_TriggerPiggyBank", -1); }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // A bank as a previous launch left it; the manager is created afresh on first use.
    static void SavedBank(int index, int energy) {
        eng::PlayerPrefs::SetInt("PiggyBank_BankIndex", index);
        eng::PlayerPrefs::SetInt("PiggyBank_CurBankEnergy", energy);
    }

    GameHost host;
};

TEST_F(PiggyBank, ThreeResultsFillBankOneToItsMaximumAndTheThirdSetsTheTrigger) {
    EXPECT_EQ(Bank().BankIndex(), 0);
    EXPECT_EQ(Bank().BankMaxEnergy(), 150);
    EXPECT_EQ(Bank().PurchaseBtnId(), "PurchaseBtn_0.99");

    Bank().AddEnergy();
    EXPECT_EQ(SavedEnergy(), 70);
    EXPECT_FALSE(Bank().BankIsFull());
    EXPECT_NEAR(Bank().BankProgress(), 70.0f / 150.0f, 1e-6f);
    EXPECT_NEAR(Bank().EnergyRate(), 70.0f / 75.0f, 1e-6f);
    Bank().AddEnergy();
    EXPECT_EQ(SavedEnergy(), 140);
    EXPECT_EQ(eng::PlayerPrefs::HasKey("PiggyBank_TriggerPiggyBank"), false);

    Bank().AddEnergy();
    EXPECT_EQ(SavedEnergy(), 150) << "210 is held at the bank's maximum";
    EXPECT_EQ(SavedTrigger(), 1);
    EXPECT_TRUE(Bank().BankIsFull());
    EXPECT_FLOAT_EQ(Bank().BankProgress(), 1.0f);
    EXPECT_FLOAT_EQ(Bank().EnergyRate(), 2.0f);
}

TEST_F(PiggyBank, AFullBankTakesNothingMore) {
    SavedBank(1, 270);
    Bank().AddEnergy();
    EXPECT_EQ(SavedEnergy(), 270);
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(eng::PlayerPrefs::HasKey("PiggyBank_TriggerPiggyBank"), false)
        << "only the result that fills the bank sets the trigger";
}

TEST_F(PiggyBank, EachPurchasePaysWhatTheBankHoldsPastTheEnergyCapAndMovesOnUntilTheFourthRepeats) {
    struct Step {
        int index, maxEnergy;
        std::string button;
        int results;  // level results before the purchase
        int paid;
    };
    const Step steps[] = {
        {0, 150, "PurchaseBtn_0.99", 3, 150}, {1, 270, "PurchaseBtn_1.99", 1, 70},
        {2, 340, "PurchaseBtn_2.99", 0, 0},   {3, 420, "PurchaseBtn_3.99", 9, 420},
        {3, 420, "PurchaseBtn_3.99", 2, 140},
    };
    Prefs().SetPlayerEnergy(25);  // the energy cap is 30
    int energy = 25;
    for (const Step& step : steps) {
        SCOPED_TRACE("bank " + std::to_string(step.index) + " after " + std::to_string(step.results) +
                     " results");
        ASSERT_EQ(Bank().BankIndex(), step.index);
        EXPECT_EQ(Bank().BankMaxEnergy(), step.maxEnergy);
        EXPECT_EQ(Bank().PurchaseBtnId(), step.button);
        for (int i = 0; i < step.results; ++i)
            Bank().AddEnergy();
        Bank().PurchaseEnergy();
        energy += step.paid;
        EXPECT_EQ(Prefs().PlayerEnergy(), energy);
        EXPECT_EQ(SavedEnergy(), 0);
    }
    EXPECT_EQ(SavedIndex(), 3);
}

TEST_F(PiggyBank, APurchaseHidesThePiggyBankPanel) {
    host.LaunchFirstScene();
    UIManager::ShowUI("UIPiggyBank");
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIPiggyBank"));
    Bank().PurchaseEnergy();
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPiggyBank"));
}

// A damaged or edited store: the bank index stays one of the four banks and the stored energy
// within 0..that bank's maximum, so nothing crashes, nothing is taken from the player and a bank
// pays no more than it can hold.
TEST_F(PiggyBank, BadSavedValuesReadAsTheNearestSoundBank) {
    struct Case {
        int index, energy;
        int expectIndex, expectEnergy;
    };
    const Case cases[] = {
        {-1, 70, 0, 70}, {4, 70, 3, 70}, {1000000, 0, 3, 0}, {0, -500, 0, 0}, {1, 100000, 1, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved bank " + std::to_string(c.index) + " with " + std::to_string(c.energy));
        eng::Singletons::ResetAll();
        eng::PlayerPrefs::DeleteAll();
        SavedBank(c.index, c.energy);
        Prefs().SetPlayerEnergy(10);
        LogCapture log;
        EXPECT_EQ(Bank().BankIndex(), c.expectIndex);
        EXPECT_EQ(Bank().CurBankEnergy(), c.expectEnergy);
        EXPECT_FALSE(log.Lines(eng::LogLevel::Warning).empty()) << "the bad value is reported";
        Bank().PurchaseEnergy();
        EXPECT_EQ(Prefs().PlayerEnergy(), 10 + c.expectEnergy);
        EXPECT_EQ(SavedIndex(), std::min(c.expectIndex + 1, 3));
    }
}

TEST_F(PiggyBank, NegativeSavedEnergyFillsFromZero) {
    SavedBank(0, -500);
    Bank().AddEnergy();
    EXPECT_EQ(SavedEnergy(), 70);
}

}  // namespace
