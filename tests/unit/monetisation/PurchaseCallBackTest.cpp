// The grant step: every product the store sells, what it grants and in which order, what the
// result panel is told, and the analytics every delivered purchase sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/LimitedShopBundle.h"
#include "monetisation/PiggyBankMgr.h"
#include "monetisation/PurchaseCallBack.h"
#include "monetisation/PurchaseMgr.h"
#include "park/EnergyDaysMgr.h"
#include "tests/unit/core/AnalyticsTestFixture.h"

namespace {

// One row is one purchase: the product id and the change it should make. The rows below fill the
// fields by position, so a new field in the middle would shift the values after it. Fields a row
// leaves out at its end keep their defaults, so a row that stops at the flag expects the result
// panel to open.
struct GrantCase {
    std::string id;
    // Differences measured around a single purchase, not balances, so earlier rows may leave any
    // amount behind.
    int coins = 0, tickets = 0, days = 0, gems = 0, energy = 0;
    bool noAds = false;
    Lines messages;  // "PurchaseSuccess" key=value, in order
    // An empty name skips the flag check for that row.
    std::string flag;  // a saved flag the grant sets to 1
    bool resultPanel = true;
};

// All rows are bought in this order on one save, and nothing resets the first-purchase flags
// between them. The doubled rows hold because each id stands here once: a second "coins_1.99_v3"
// row would get 14000, not 28000.
std::vector<GrantCase> Cases() {
    return {
        {"noads_6.99", 0, 0, 0, 0, 0, true, {"Noads=0"}, ""},
        {"noads_3.49", 0, 0, 0, 0, 0, true, {"Noads=0"}, ""},
        // A coin row's first purchase pays double, as its art promises.
        {"coins_1.99_v3", 28000, 0, 0, 0, 0, false, {"Coins=28000"}, "PurchaseItem_1"},
        {"coins_4.99_v3", 144000, 0, 0, 0, 0, false, {"Coins=144000"}, "PurchaseItem_2"},
        {"coins_9.99_v3", 280000, 0, 0, 0, 0, false, {"Coins=280000"}, "PurchaseItem_3"},
        {"coins_19.99_v3", 600000, 0, 0, 0, 0, false, {"Coins=600000"}, "PurchaseItem_4"},
        {"bundle_1.99_v3", 14000, 2, 1, 0, 0, false, {"Coins=14000", "SkipAdTicket=2", "EnergyDays=1"},
         "ShopBundle_Bundle_1_1"},
        {"bundle_4.99_v3", 72000, 2, 14, 0, 0, false, {"Coins=72000", "SkipAdTicket=2", "EnergyDays=14"},
         "ShopBundle_Bundle_2_1"},
        {"bundle_6.99_v3", 72000, 7, 14, 0, 0, true, {"Noads=0", "Coins=72000", "SkipAdTicket=7", "EnergyDays=14"},
         "ShopBundle_Bundle_1_2"},
        {"bundle_8.99_v3", 72000, 21, 30, 0, 0, true, {"Noads=0", "Coins=72000", "SkipAdTicket=21", "EnergyDays=30"},
         "ShopBundle_Bundle_2_2"},
        {"inf_energy_1.99", 0, 0, 2, 0, 0, false, {"EnergyDays=2"}, ""},
        {"inf_energy_4.99", 0, 0, 14, 0, 0, false, {"EnergyDays=14"}, ""},
        {"inf_energy_9.99", 0, 0, 30, 0, 0, false, {"EnergyDays=30"}, ""},
        {"inf_energy_19.99", 0, 0, 90, 0, 0, false, {"EnergyDays=90"}, ""},
        {"skip_1.99_v3", 0, 7, 0, 0, 0, false, {"SkipAdTicket=7"}, ""},
        {"skip_4.99_v3", 0, 36, 0, 0, 0, false, {"SkipAdTicket=36"}, ""},
        {"bundle4_4.49", 0, 2, 7, 0, 0, true, {"Noads=0", "SkipAdTicket=2", "EnergyDays=7"},
         "GameLimitedOffer_PurchasedBundle_449"},
        {"bundle4_5.49", 0, 13, 14, 0, 0, true, {"Noads=0", "SkipAdTicket=13", "EnergyDays=14"},
         "GameLimitedOffer_PurchasedBundle_549"},
        {"bundle4_6.99", 0, 23, 30, 0, 0, true, {"Noads=0", "SkipAdTicket=23", "EnergyDays=30"},
         "GameLimitedOffer_PurchasedBundle_699"},
        {"bundle4_9.99", 0, 60, 30, 0, 0, true, {"Noads=0", "SkipAdTicket=60", "EnergyDays=30"},
         "GameLimitedOffer_PurchasedBundle_999"},
        // Our own rows: gems never double, energy and the more-gems offer double the first time.
        {"gems_0.99", 0, 0, 0, 80, 0, false, {}, "PurchaseGem_1", false},
        {"gems_99.99", 0, 0, 0, 14000, 0, false, {}, "PurchaseGem_6", false},
        {"energy_0.99", 0, 0, 0, 0, 60, false, {}, "PurchaseEnergy_1", false},
        {"energy_4.99", 0, 0, 0, 0, 360, false, {}, "PurchaseEnergy_3", false},
        {"moregems_1.99", 0, 0, 0, 80, 0, false, {}, "PlayerPurchasedMoreGems", false},
        // The daily deal; a bought road step that is not the current one pays its gems only; a car
        // offer with no park in the scene keeps its car waiting.
        {"dailydeal_1.99", 0, 0, 0, 150, 0, false, {}, "DailyDeal_OfferPurchased", false},
        {"gembonus_1.99", 0, 0, 0, 250, 0, false, {}, "", false},
        {"caroffer_1_0.99", 0, 0, 0, 0, 0, false, {}, "CarOffer_1_Purchased", false},
        // Unknown ids grant nothing and open nothing.
        {"coins_1.99", 0, 0, 0, 0, 0, false, {}, "", false},
        {"NOADS_6.99", 0, 0, 0, 0, 0, false, {}, "", false},
        {"", 0, 0, 0, 0, 0, false, {}, "", false},
    };
}

// Each test gets a running first scene and a record of the "PurchaseSuccess" messages. Buy feeds a
// finished purchase straight into the grant step, so no store takes part.
class Grants : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        host.LaunchFirstScene();
        host.RunFrames(2);
        // Each message is kept as "key=value" in order of arrival. A payload that is not an int is
        // written as "?", so it fails the comparison instead of dereferencing null.
        MessageMgr::AddMsgListener("PurchaseSuccess", MsgHandler([this](const MessageKeyValue& kv) {
            const int* n = kv.Get<int>();
            messages.push_back(kv.key + "=" + (n ? std::to_string(*n) : "?"));
        }));
        // Drops what start-up sent, so a test sees just the events that follow its set-up.
        analytics.Clear();
    }

    // Clears the messages first, so the list describes the latest purchase alone. The last value
    // is built from the id, so buying one id twice passes equal values, and the second purchase is
    // still expected to pay. A failed assertion here leaves this helper but not the calling test.
    void Buy(const std::string& id, double price = 2.99) {
        messages.clear();
        ASSERT_NE(PurchaseCallBack::Instance(), nullptr);
        PurchaseCallBack::Instance()->OnJudgeSuccess(StoreProduct{id, price, "EUR", "t-" + id});
    }

    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static int Days() { return EnergyDaysMgr::Instance().EnergyDays().Days; }

    Lines messages;
};

}  // namespace

// Balances and saved flags run on from row to row, so the test compares differences. What a row
// checks as a plain state, the ads flag and the open panel, is put back before each purchase.
TEST_F(Grants, EveryProductGrantsItsRowInOrderAndTellsTheResultPanel) {
    for (const GrantCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        // Without this the 1 set by a no-ads row would still be there for the next row, which may
        // expect 0.
        Prefs().SetAdsFree(0);
        // Closes the result panel of the row before, which would otherwise pass for one opened by
        // this purchase.
        UIManager::HideAll();
        EnergyDaysMgr::Instance().Update();  // the unlimited period as a frame sees it
        const int coins = Prefs().PlayerCoin(), tickets = Prefs().SkipRewardAdTicketCount(),
                  gems = Prefs().PlayerDiamond(), energy = Prefs().PlayerEnergy();
        // Read after the update above. Days add up over the rows: the first bundle adds 1 and the
        // next 14, and each is compared with its own starting value.
        const int days = Days();
        Buy(c.id);
        EXPECT_EQ(Prefs().PlayerCoin() - coins, c.coins);
        EXPECT_EQ(Prefs().SkipRewardAdTicketCount() - tickets, c.tickets);
        EXPECT_EQ(Days() - days, c.days);
        EXPECT_EQ(Prefs().PlayerDiamond() - gems, c.gems);
        if (c.days == 0) {
            EXPECT_EQ(Prefs().PlayerEnergy() - energy, c.energy);  // days fill energy to the cap
        }
        // An exact 0 is expected when the row has no ads removal, so a product that removes ads by
        // mistake fails here.
        EXPECT_EQ(Prefs().AdsFree(), c.noAds ? 1 : 0);
        EXPECT_EQ(messages, c.messages);
        if (!c.flag.empty()) {
            EXPECT_EQ(eng::PlayerPrefs::GetInt(c.flag, 0), 1) << c.flag;
        }
        EXPECT_EQ(UIManager::IsUIActiveByTag("UIPurchaseSuccess"), c.resultPanel);
    }
    // Every delivered purchase is counted, the unknown ones too.
    EXPECT_EQ(PurchaseCallBack::PlayerPurchasedTimes(), static_cast<int>(Cases().size()));
}

// Three rows whose first purchase doubles are each bought twice in a row, on a fresh save.
TEST_F(Grants, SecondPurchasesOfARowPayThePlainAmount) {
    Buy("coins_1.99_v3");
    Buy("coins_1.99_v3");
    // Buy cleared the list in between, so this is the second purchase alone: 14000 against the
    // 28000 of the first.
    EXPECT_EQ(messages, (Lines{"Coins=14000"}));
    const int energy = Prefs().PlayerEnergy();
    Buy("energy_0.99");
    Buy("energy_0.99");
    // The first purchase pays double, 60, and the second the plain 30, which makes 90 in all.
    EXPECT_EQ(Prefs().PlayerEnergy() - energy, 60 + 30);
    const int gems = Prefs().PlayerDiamond();
    Buy("moregems_1.99");
    Buy("moregems_1.99");
    EXPECT_EQ(Prefs().PlayerDiamond() - gems, 80 + 40);
}

// The id bought carries the fourth bank's price while the first bank is current. The payout must
// follow the bank, not the id.
TEST_F(Grants, AnyPiggyProductPaysTheCurrentBankWithoutAResultPanel) {
    // Three results bring 70 each, 210 in all, which the first bank holds at its maximum of 150.
    for (int i = 0; i < 3; ++i)
        PiggyBankMgr::Instance().AddEnergy();
    const int energy = Prefs().PlayerEnergy();
    Buy("piggy_v2_3.99");
    EXPECT_EQ(Prefs().PlayerEnergy() - energy, 150);
    EXPECT_EQ(PiggyBankMgr::Instance().BankIndex(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPurchaseSuccess"));
    EXPECT_EQ(PurchaseCallBack::PlayerPurchasedTimes(), 1);
}

// BuyProduct is the way in from a button and can refuse. Buy in this fixture skips that step,
// which is why the test before can pay out with another bank's id.
TEST_F(Grants, ThePiggyButtonsBuyOnlyTheCurrentBankAndNeverAnEmptyOne) {
    EXPECT_FALSE(PurchaseMgr::BuyProduct("piggy_v2_0.99"));  // empty
    PiggyBankMgr::Instance().AddEnergy();
    EXPECT_FALSE(PurchaseMgr::BuyProduct("piggy_v2_1.99"));  // another bank's
    EXPECT_TRUE(PurchaseMgr::BuyProduct("piggy_v2_0.99"));
}

// The report of every purchase, by service and name; the purchase-context events of the event
// layer sit between the purchase count and the social purchase.
Lines Names(const Lines& lines) {
    // Cuts each line down to service letter and name. The search for a space starts at position 2,
    // past the one after the letter, and a line without parameters is kept whole.
    Lines names;
    for (const std::string& line : lines) {
        const std::string name = line.substr(0, line.find(' ', 2));
        // The buffered count stays in the list just when it carries a "default=" value; the same
        // name without one is dropped.
        if (name == "B am_purchase_total" && line.find("default=") == std::string::npos) continue;
        // The first name is compared whole, so "A fir_purchase_total_1" stays in the list, while
        // the "D" lines are dropped by their prefix.
        if (name == "A fir_purchase_total" || name.rfind("D ga_purchase:", 0) == 0) continue;
        names.push_back(name);
    }
    return names;
}

TEST_F(Grants, EveryPurchaseIsReportedInOrderWithTheCountCappedAndPadded) {
    struct Case {
        // Purchases counted before this one. The event reports one more, padded to three digits: 9
        // gives "010".
        int before;
        Lines names;
        std::string count;
    };
    const Lines common = {"A IAP_MIN", "A IAP_MAX", "A IAP_MID", "A purchase", "B revenue"};
    const Lines tail = {"C purchase", "A fb_purchase_total", "A fir_purchase", "B am_purchase", "A fir_purchase",
                        "C fb_purchase"};
    auto join = [](Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The numbered "_total_1" and "_total_2" events belong to the first and second purchase alone.
    // Starting from 29 the count becomes 30 and the buffered event is still sent; from 30 it
    // becomes 31 and that event is gone.
    const std::vector<Case> cases = {
        {0, join(join(join(common, {"B am_purchase_total"}), tail),
                 {"B am_purchase_total_1", "A fir_purchase_total_1", "C fb_purchase_total_1"}), "001"},
        {1, join(join(join(common, {"B am_purchase_total"}), tail),
                 {"B am_purchase_total_2", "A fir_purchase_total_2", "C fb_purchase_total_2"}), "002"},
        {2, join(join(common, {"B am_purchase_total"}), tail), "003"},
        {9, join(join(common, {"B am_purchase_total"}), tail), "010"},
        {29, join(join(common, {"B am_purchase_total"}), tail), "030"},
        {30, join(common, tail), "031"},  // past 30 the buffered count stops; the other goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PurchaseCallBack::SetPlayerPurchasedTimes(c.before);
        analytics.Clear();
        // An id that grants nothing is enough, because the report goes out for unknown products
        // too.
        Buy("unknown_product", 1.99);
        EXPECT_EQ(Names(analytics.Lines()), c.names);
        // The whole line must match, so a missing zero or an extra parameter fails.
        bool padded = false;
        for (const std::string& line : analytics.Lines())
            padded = padded || line == "A fb_purchase_total default=" + c.count;
        EXPECT_TRUE(padded) << "no fb_purchase_total with " << c.count;
    }
    // 85 % of the price, worked out in cents: 1.99 gives 1.6915 exactly.
    analytics.Clear();
    Buy("skip_1.99_v3", 1.99);
    const auto buffered = analytics.timeline->Of("B");
    ASSERT_FALSE(buffered.empty());
    // Revenue comes first among the "B" events, as in the order checked above. In cents the sum is
    // 199 × 85 = 16915, and dividing by 10000 gives the 1.6915 expected.
    EXPECT_EQ(buffered[0].name, "revenue");
    EXPECT_EQ(buffered[0].params, (AnalyticsParams{{"price", 1.6915},
                                                   {"currency", std::string("EUR")},
                                                   {"productID", std::string("skip_1.99_v3")}}));
}
