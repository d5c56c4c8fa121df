// The desktop purchase service: the catalogue asset, the player's answer, delivery to the game's
// listener and purchases left pending, which come back at the next start.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "monetisation/PurchaseCallBack.h"
#include "platform/LocalPurchaseService.h"
#include "tests/support/StoreFileReader.h"
#include "tests/support/TempDir.h"
#include "tests/unit/core/StandInFixture.h"

namespace {

using Answer = LocalPurchaseService::Answer;

// Each test drives the service over a pending file in its own folder, and a second Start on the
// same path stands for the next launch. Listen feeds delivered and failed, which belong to the
// fixture and not to a service, so their counts run on across restarts.
class LocalPurchaseTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        store = Start();
    }

    // The service as a launch makes it, reading the pending file of the data folder.
    std::shared_ptr<LocalPurchaseService> Start() {
        // The path is the same at every call, so what one service wrote there is what the next one
        // begins with.
        return std::make_shared<LocalPurchaseService>(LocalPurchaseService::kCatalogue, pendingFile.string());
    }
    // The game's listener: records what reaches it and answers as told.
    int Listen(LocalPurchaseService& s,
               PurchaseProcessingResult answer = PurchaseProcessingResult::Complete) {
        // The answer is copied into the lambda, so two listeners of one test can answer
        // differently. The fixture is captured by pointer and must outlive the last callback.
        return s.AddListener({[this, answer](const StoreProduct& p) {
                                  Arrived();
                                  delivered.push_back(p);
                                  return answer;
                              },
                              [this](const StoreProduct& p, PurchaseFailureReason reason) {
                                  Arrived();
                                  // One entry reads like "noads_6.99 UserCancelled": the product,
                                  // a space, the name of the reason.
                                  failed.push_back(p.id + " " +
                                                   std::string(PurchaseFailureReasonName(reason)));
                              }});
    }
    std::string PendingFileText() const {
        // A file that cannot be opened gives an empty string, which differs from the "[]\n" of a
        // file whose list is empty.
        std::ifstream in(pendingFile);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Declared first because pendingFile is built from it; members are destroyed in reverse order,
    // so the folder outlives the rest.
    TempDir dir;
    std::filesystem::path pendingFile = dir / LocalPurchaseService::kPendingFileName;
    std::shared_ptr<LocalPurchaseService> store;
    // One entry per delivery, not per purchase: a pending purchase that comes back is listed
    // twice.
    std::vector<StoreProduct> delivered;
    std::vector<std::string> failed;
};

TEST_F(LocalPurchaseTest, TheCatalogueListsEveryProductTheGameSells) {
    // The grant step's table is the list of what the game sells.
    std::vector<std::string> ids;
    for (const ProductGrant& grant : PurchaseCallBack::GrantTable())
        ids.push_back(grant.productId);
    // Pins the size of the table, so a product added to or taken from it fails here until the
    // number is changed too.
    ASSERT_EQ(ids.size(), 42u);
    // The capture has to exist before Start, or warnings from reading the catalogue would be
    // missed.
    LogCapture log;
    auto fresh = Start();
    // The streamed text is evaluated only when the check fails, so [0] is read only when there is
    // a warning.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty()) << log.Lines(eng::LogLevel::Warning)[0].text;
    // Equal sizes and the lookups below make the match go both ways: every grant finds its
    // product, and with distinct ids no product is left without a grant.
    EXPECT_EQ(fresh->Products().size(), ids.size());
    for (const std::string& id : ids) {
        auto p = fresh->FindProduct(id);
        // ASSERT and not EXPECT, since the lines below dereference p.
        ASSERT_TRUE(p) << id;
        EXPECT_GT(p->localizedPrice, 0) << id;
        EXPECT_EQ(p->isoCurrencyCode.size(), 3u) << id;
        EXPECT_FALSE(p->localizedPriceString.empty()) << id;
        // The type decides whether a product can be bought again, so only the "noads_" ids may be
        // non-consumable.
        EXPECT_EQ(p->type, id.starts_with("noads_") ? ProductType::NonConsumable : ProductType::Consumable)
            << id;
    }
}

TEST_F(LocalPurchaseTest, ABoughtProductIsDeliveredOnceAndCompleted) {
    Listen(*store);
    store->InitiatePurchase("coins_4.99_v3");
    EXPECT_TRUE(delivered.empty()) << "nothing is delivered inside the call";
    Frame();
    Frame();
    ASSERT_EQ(delivered.size(), 1u);
    const auto listed = store->FindProduct("coins_4.99_v3");
    EXPECT_EQ(delivered[0].id, "coins_4.99_v3");
    EXPECT_EQ(delivered[0].localizedPrice, listed->localizedPrice);
    EXPECT_EQ(delivered[0].isoCurrencyCode, listed->isoCurrencyCode);
    EXPECT_FALSE(delivered[0].transactionID.empty());
    EXPECT_TRUE(store->PendingPurchases().empty());
    // Completing the last purchase leaves an empty list in the file, not a missing file.
    EXPECT_EQ(PendingFileText(), "[]\n");

    store->InitiatePurchase("coins_4.99_v3");
    RunSeconds(0.5);
    ASSERT_EQ(delivered.size(), 2u);
    // The same product bought twice must get two transaction ids, because the id is what tells one
    // purchase from another when it comes back.
    EXPECT_NE(delivered[1].transactionID, delivered[0].transactionID);
    EXPECT_TRUE(failed.empty());
}

TEST_F(LocalPurchaseTest, RefusedOrImpossiblePurchasesFailWithTheirReason) {
    Listen(*store);
    struct Case {
        Answer answer;
        std::string product;
        std::string failure;
    };
    // The third case answers Buy and still fails: a product the service does not offer is refused
    // whatever the player says.
    const std::vector<Case> cases = {
        {Answer::Cancel, "noads_6.99", "noads_6.99 UserCancelled"},
        {Answer::Decline, "skip_1.99_v3", "skip_1.99_v3 PaymentDeclined"},
        {Answer::Buy, "gems_1000", "gems_1000 ProductUnavailable"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below also catches a second failure reported
        // for one purchase.
        failed.clear();
        store->SetAutomaticAnswer(c.answer);
        store->InitiatePurchase(c.product);
        RunSeconds(0.2);
        EXPECT_EQ(failed, std::vector<std::string>{c.failure});
    }
    EXPECT_TRUE(delivered.empty());

    failed.clear();
    // The automatic answer is still Buy from the last case. Interactive mode has to override it,
    // or the first purchase would be delivered instead of waiting.
    store->SetInteractive(true);
    store->InitiatePurchase("coins_1.99_v3");
    store->InitiatePurchase("coins_9.99_v3");
    RunSeconds(1);
    // Only one question can be open: the second purchase fails, and the first keeps its place.
    EXPECT_EQ(failed, std::vector<std::string>{"coins_9.99_v3 ExistingPurchasePending"});
    ASSERT_TRUE(store->AwaitingAnswer()) << "with a player the question waits for the answer";
    EXPECT_EQ(store->AwaitingAnswer()->id, "coins_1.99_v3");
    // The answer closes the question inside the call, but the delivery waits for the next frame.
    store->AnswerPurchase(Answer::Buy);
    EXPECT_FALSE(store->AwaitingAnswer());
    Frame();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].id, "coins_1.99_v3");
}

TEST_F(LocalPurchaseTest, APendingPurchaseComesBackAtTheNextStartUntilItIsCompleted) {
    Listen(*store, PurchaseProcessingResult::Pending);
    store->InitiatePurchase("bundle_6.99_v3");
    RunSeconds(1);
    ASSERT_EQ(delivered.size(), 1u) << "a pending purchase is not delivered again in the same run";
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    // Copied now, as the proof that the later delivery is this same purchase and not a new one.
    const std::string transaction = delivered[0].transactionID;

    // The next start: the purchase waits for a listener, then comes again with the same transaction.
    store = Start();
    // No listener is on the new service yet, so the count must stay at 1; it reaches 2 one frame
    // after Listen, which shows the purchase was held and not lost.
    RunSeconds(0.5);
    EXPECT_EQ(delivered.size(), 1u);
    // This listener answers Complete, which ends the purchase; the third start below must find
    // nothing.
    Listen(*store);
    Frame();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].id, "bundle_6.99_v3");
    EXPECT_EQ(delivered[1].transactionID, transaction);
    EXPECT_TRUE(store->PendingPurchases().empty());

    store = Start();
    Listen(*store);
    RunSeconds(0.5);
    EXPECT_EQ(delivered.size(), 2u) << "a completed purchase is never delivered again";
}

TEST_F(LocalPurchaseTest, AConfirmedPendingPurchaseIsDone) {
    Listen(*store, PurchaseProcessingResult::Pending);
    store->InitiatePurchase("inf_energy_1.99");
    RunSeconds(0.5);
    ASSERT_EQ(delivered.size(), 1u);
    // A Pending answer followed by this call ends where Complete does: the list is empty at once,
    // without a frame, and the next start delivers nothing.
    store->ConfirmPendingPurchase(delivered[0]);
    EXPECT_TRUE(store->PendingPurchases().empty());
    store = Start();
    Listen(*store);
    RunSeconds(0.5);
    EXPECT_EQ(delivered.size(), 1u);
}

// The store forgets a purchase only once what the game granted for it is saved: a game killed in
// between gets the purchase again instead of losing it.
TEST_F(LocalPurchaseTest, ConfirmingAPurchaseSavesWhatWasGrantedForItFirst) {
    const std::string prefsFile = (dir / "prefs.sqlite").string();
    eng::PlayerPrefs::Open(prefsFile);
    Listen(*store, PurchaseProcessingResult::Pending);
    store->InitiatePurchase("coins_4.99_v3");
    RunSeconds(0.5);
    ASSERT_EQ(delivered.size(), 1u);
    eng::PlayerPrefs::SetInt("PlayerCoin", 5000);  // the goods, granted outside any frame
    // Reads the saved file and not the live settings, so it tells a value that is only set from
    // one that is written; "absent" stands for a key the file does not hold.
    const FileReader saved(prefsFile);
    EXPECT_EQ(saved.Value("PlayerCoin"), "absent");
    // No frame runs between SetInt and the checks below, so the confirmation itself must have
    // written the coins.
    store->ConfirmPendingPurchase(delivered[0]);
    EXPECT_EQ(saved.Value("PlayerCoin"), "5000");
    EXPECT_EQ(PendingFileText(), "[]\n");
    // The settings are global, so they are closed here to keep later tests off this file.
    eng::PlayerPrefs::Close();
}

TEST_F(LocalPurchaseTest, AnUnreadablePendingFileIsLeftForRecovery) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Start
    // reads it.
    std::ofstream(pendingFile) << "{not json";
    LogCapture log;
    store = Start();
    EXPECT_TRUE(Logged(log, "left as it is"));
    Listen(*store);
    store->InitiatePurchase("skip_4.99_v3");
    RunSeconds(0.5);
    EXPECT_EQ(delivered.size(), 1u);
    // Purchases go on working, but the service must not write its own list over text it could not
    // read.
    EXPECT_EQ(PendingFileText(), "{not json");
}

}  // namespace

TEST_F(LocalPurchaseTest, NoAdsIsBoughtOnceAndNeverAgainAlsoAfterARestart) {
    Listen(*store);
    store->InitiatePurchase("noads_6.99");
    RunSeconds(0.3);
    ASSERT_EQ(delivered.size(), 1u);
    store->InitiatePurchase("noads_6.99");
    RunSeconds(0.3);
    EXPECT_EQ(delivered.size(), 1u);
    // Buying an owned non-consumable again ends in a failure callback and not in silence, so the
    // game can react.
    EXPECT_EQ(failed, (std::vector<std::string>{"noads_6.99 DuplicateTransaction"}));

    // A second service beside the first: it must know of the ownership from what was saved, as it
    // never saw the purchase.
    auto again = Start();
    failed.clear();
    Listen(*again);
    again->InitiatePurchase("noads_6.99");
    RunSeconds(0.3);
    EXPECT_EQ(failed, (std::vector<std::string>{"noads_6.99 DuplicateTransaction"}));
    // Consumables are bought as often as the player likes.
    again->InitiatePurchase("coins_1.99_v3");
    RunSeconds(0.3);
    again->InitiatePurchase("coins_1.99_v3");
    RunSeconds(0.3);
    // One noads_6.99 from the first service and two coins_1.99_v3 from the second make 3.
    EXPECT_EQ(delivered.size(), 3u);
}
