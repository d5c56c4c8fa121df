/*
 * Runs a purchase as a small state machine driven by a frame tick. InitiatePurchase opens one
 * question in asking_, AnswerPurchase closes it, and the outcome lands either in pending_ (paid)
 * or in failures_. Tick later tells the listener, so callbacks for results come from the tick and
 * not from inside the call that caused them. A paid purchase leaves pending_ only through
 * ConfirmPendingPurchase, while a failure is told once or dropped. Pending purchases and owned ids
 * are mirrored to two JSON files after changes, unless their file names are empty.
 */
#include "platform/LocalPurchaseService.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"

namespace {

std::optional<ProductType> TypeNamed(const std::string& name) {
    if (name == "Consumable") return ProductType::Consumable;
    if (name == "NonConsumable") return ProductType::NonConsumable;
    if (name == "Subscription") return ProductType::Subscription;
    return std::nullopt;
}

// Exactly three capital ASCII letters: USD passes, usd and US do not.
bool IsCurrencyCode(const std::string& code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// Turns one catalogue entry into a product, or nullopt when a required part is missing or wrong.
// Id, type, price and currency are required; title and priceText may be absent and then stay
// empty.
std::optional<CatalogueProduct> ReadProduct(const eng::Json& j) {
    if (!j.is_object()) return std::nullopt;
    CatalogueProduct p;
    // A missing key and a value that is not text both read as empty, so the checks below treat
    // them alike.
    auto text = [&j](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
    };
    p.id = text("id");
    auto type = TypeNamed(text("type"));
    p.title = text("title");
    p.localizedPriceString = text("priceText");
    p.isoCurrencyCode = text("currency");
    if (!j.contains("price") || !j["price"].is_number()) return std::nullopt;
    p.localizedPrice = j["price"].get<double>();
    // A price of 0 is accepted; a negative or non-finite one is refused.
    if (p.id.empty() || !type || !std::isfinite(p.localizedPrice) || p.localizedPrice < 0 ||
        !IsCurrencyCode(p.isoCurrencyCode))
        return std::nullopt;
    p.type = *type;
    return p;
}

StoreProduct ToStoreProduct(const CatalogueProduct& p, std::string transactionID) {
    return {p.id, p.localizedPrice, p.isoCurrencyCode, std::move(transactionID)};
}

}  // namespace

LocalPurchaseService::LocalPurchaseService(const std::string& catalogueResource, std::string pendingFile)
    : pendingFile_(std::move(pendingFile)) {
    auto text = eng::Resources::LoadText(catalogueResource);
    auto json = text ? eng::ParseJson(*text, catalogueResource) : std::nullopt;
    if (!json || !json->is_object() || !json->contains("products") || !(*json)["products"].is_array()) {
        eng::Log::Warning("store: no product catalogue in " + catalogueResource + "; nothing can be bought");
    } else {
        for (const auto& item : (*json)["products"]) {
            auto product = ReadProduct(item);
            if (!product) {
                eng::Log::Warning("store: " + catalogueResource +
                                  ": a product is not {id, type, price, currency}: " + eng::DumpJson(item));
                continue;
            }
            // The first listing of an id wins, which keeps FindProduct unambiguous.
            if (FindProduct(product->id)) {
                eng::Log::Warning("store: " + catalogueResource + ": product " + product->id +
                                  " is listed twice");
                continue;
            }
            products_.push_back(std::move(*product));
        }
    }
    // Only loads: the constructor must not call Wake, because weak_from_this is still empty until
    // a shared_ptr owns the service. Purchases left from an earlier run therefore wait for the
    // first AddListener, InitiatePurchase or answered question to start the tick.
    LoadPending();
    LoadOwned();
}

std::optional<CatalogueProduct> LocalPurchaseService::FindProduct(const std::string& productId) const {
    for (const CatalogueProduct& p : products_)
        if (p.id == productId) return p;
    return std::nullopt;
}

int LocalPurchaseService::AddListener(PurchaseListener listener) {
    Wake();
    // Ids start at 1, rise by one and are not reused, so the order of the map is the order in
    // which listeners were added. FirstListener relies on this.
    int id = nextListenerId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void LocalPurchaseService::RemoveListener(int listenerId) {
    listeners_.erase(listenerId);
}

// Opens the question or queues a failure; nothing is charged or reported here. The checks run in
// order: an unknown product, then a question already open, then a non-consumable already owned. A
// paid purchase still waiting for its listener does not block a new one, since only asking_ is
// tested.
void LocalPurchaseService::InitiatePurchase(const std::string& productId) {
    Wake();
    auto product = FindProduct(productId);
    if (!product) {
        // There is no catalogue entry to copy from, so the failure carries just the requested id,
        // with price 0 and no currency.
        Fail({productId, 0, "", ""}, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    if (asking_) {
        Fail(ToStoreProduct(*product, ""), PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (product->type == ProductType::NonConsumable && Owns(product->id)) {
        Fail(ToStoreProduct(*product, ""), PurchaseFailureReason::DuplicateTransaction);
        return;
    }
    asking_ = product;
}

void LocalPurchaseService::AnswerPurchase(Answer answer) {
    // Answering with no question open does nothing, so a second answer to the same question cannot
    // buy twice.
    if (!asking_) return;
    Wake();
    // Copied before the reset, which destroys the product held in asking_. The question is closed
    // before the outcome is stored.
    CatalogueProduct product = *asking_;
    asking_.reset();
    switch (answer) {
        case Answer::Buy:
            // Paid: from here on the purchase survives anything until its listener completes it.
            pending_.push_back({ToStoreProduct(product, NewTransactionId()), false});
            SavePending();
            // Ownership is recorded at payment, not at confirmation, so a second attempt fails as
            // a duplicate even while the first delivery is still pending.
            if (product.type == ProductType::NonConsumable && !Owns(product.id)) {
                owned_.push_back(product.id);
                SaveOwned();
            }
            break;
        case Answer::Cancel:
            Fail(ToStoreProduct(product, ""), PurchaseFailureReason::UserCancelled);
            break;
        case Answer::Decline:
            Fail(ToStoreProduct(product, ""), PurchaseFailureReason::PaymentDeclined);
            break;
    }
}

void LocalPurchaseService::ConfirmPendingPurchase(const StoreProduct& product) {
    // The goods granted for it are saved before the store forgets the purchase: a game killed in
    // between gets it delivered again rather than losing it.
    eng::PlayerPrefs::Save();
    // Matching is by transaction id, not product id, so two purchases of the same consumable are
    // confirmed separately. An unknown or already confirmed id removes nothing, and the file is
    // then not rewritten.
    auto before = pending_.size();
    std::erase_if(pending_,
                  [&](const Pending& p) { return p.product.transactionID == product.transactionID; });
    if (pending_.size() != before) SavePending();
}

std::vector<StoreProduct> LocalPurchaseService::PendingPurchases() const {
    std::vector<StoreProduct> list;
    for (const Pending& p : pending_)
        list.push_back(p.product);
    return list;
}

// Hands the pump a weak reference along with the tick, so the call needs a service already owned
// by a shared_ptr.
void LocalPurchaseService::Wake() {
    pump_.Ensure(weak_from_this(), [this] { Tick(); });
}

// One frame's work: the automatic answer first, then failures, then deliveries. Since the answer
// comes first, its result is reported in this same tick when a listener is there.
void LocalPurchaseService::Tick() {
    // The automatic answer comes a frame after the question, as a player's would.
    if (asking_ && !interactive_) AnswerPurchase(automaticAnswer_);
    std::deque<std::pair<StoreProduct, PurchaseFailureReason>> failures;
    // Callbacks may start purchases that fail at once and add to failures_. Swapping the queue out
    // keeps the loop's iterators valid and leaves those new failures for a later tick.
    failures.swap(failures_);
    for (const auto& [product, reason] : failures) {
        // Looked up again for each failure because the previous callback may have added or removed
        // listeners. Without a listener a failure is logged and dropped, whereas a paid purchase
        // waits.
        const PurchaseListener* listener = FirstListener();
        if (!listener) {
            eng::Log::Info("store: purchase of " + product.id + " failed (" +
                           std::string(PurchaseFailureReasonName(reason)) + ") with no listener to tell");
            continue;
        }
        if (listener->purchaseFailed) {
            auto call = listener->purchaseFailed;  // the callback may remove its listener
            call(product, reason);
        }
    }
    DeliverPending();
}

// Offers each undelivered purchase to the first listener. The transaction ids are gathered
// beforehand because a callback may confirm or add purchases, which would invalidate iterators
// into pending_. Each id is then looked up afresh and skipped if it has gone or was delivered
// meanwhile.
void LocalPurchaseService::DeliverPending() {
    std::vector<std::string> due;
    for (const Pending& p : pending_)
        if (!p.delivered) due.push_back(p.product.transactionID);
    for (const std::string& transaction : due) {
        const PurchaseListener* listener = FirstListener();
        if (!listener || !listener->processPurchase) return;  // they wait for a listener
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Pending& p) { return p.product.transactionID == transaction; });
        if (it == pending_.end() || it->delivered) continue;
        // Marked before the callback, so a nested delivery does not hand it over twice. If the
        // listener does not answer Complete, the entry stays pending but is not offered again in
        // this run; loading resets the mark, so the next start offers it once more.
        it->delivered = true;
        StoreProduct product = it->product;
        // The function and the product are copied because the callback may remove its listener or
        // erase the pending entry.
        auto call = listener->processPurchase;
        if (call(product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(product);
    }
}

void LocalPurchaseService::Fail(const StoreProduct& product, PurchaseFailureReason reason) {
    failures_.emplace_back(product, reason);
}

// The listener added earliest among those still registered, or null. The pointer goes stale once
// that listener is removed.
const PurchaseListener* LocalPurchaseService::FirstListener() const {
    return listeners_.empty() ? nullptr : &listeners_.begin()->second;
}

void LocalPurchaseService::LoadPending() {
    if (pendingFile_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(pendingFile_, ec)) return;
    std::ifstream in(pendingFile_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = eng::ParseJson(text.str(), pendingFile_);
    if (!json || !json->is_array()) {
        eng::Log::Warning("store: " + pendingFile_ + " is not a list of purchases; it is left as it is");
        pendingFile_.clear();  // never written over: the purchases in it may still be recovered
        return;
    }
    for (const auto& j : *json) {
        StoreProduct p;
        if (!j.is_object() || !j.contains("id") || !j["id"].is_string() || !j.contains("transactionID") ||
            !j["transactionID"].is_string()) {
            eng::Log::Warning("store: " + pendingFile_ + ": an entry is not a purchase: " + eng::DumpJson(j));
            continue;
        }
        p.id = j["id"].get<std::string>();
        p.transactionID = j["transactionID"].get<std::string>();
        // Price and currency are optional here: an entry with just its two ids is still delivered,
        // with the default values of StoreProduct.
        if (j.contains("localizedPrice") && j["localizedPrice"].is_number())
            p.localizedPrice = j["localizedPrice"].get<double>();
        if (j.contains("isoCurrencyCode") && j["isoCurrencyCode"].is_string())
            p.isoCurrencyCode = j["isoCurrencyCode"].get<std::string>();
        pending_.push_back({p, false});
    }
}

void LocalPurchaseService::SavePending() const {
    if (pendingFile_.empty()) return;
    eng::Json list = eng::Json::array();
    for (const Pending& p : pending_)
        list.push_back({{"id", p.product.id},
                        {"localizedPrice", p.product.localizedPrice},
                        {"isoCurrencyCode", p.product.isoCurrencyCode},
                        {"transactionID", p.product.transactionID}});
    // Written whole beside the file, then moved over it: a killed game never leaves half a list.
    const std::string temporary = pendingFile_ + ".tmp";
    {
        // The inner scope closes the stream before the rename, so the file is flushed and no
        // longer open when it is moved.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << eng::DumpJson(list) << "\n";
        if (!out) {
            eng::Log::Warning("store: cannot write " + temporary +
                              "; unfinished purchases are kept in memory only");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, pendingFile_, ec);
    if (ec) eng::Log::Warning("store: cannot write " + pendingFile_ + ": " + ec.message());
}

bool LocalPurchaseService::Owns(const std::string& productId) const {
    return std::find(owned_.begin(), owned_.end(), productId) != owned_.end();
}

void LocalPurchaseService::LoadOwned() {
    if (pendingFile_.empty()) return;
    // The owned list sits in the pending file's folder: saves/store_pending.json gives
    // saves/store_owned.json.
    ownedFile_ = (std::filesystem::path(pendingFile_).parent_path() / kOwnedFileName).string();
    std::error_code ec;
    if (!std::filesystem::exists(ownedFile_, ec)) return;
    std::ifstream in(ownedFile_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = eng::ParseJson(text.str(), ownedFile_);
    if (!json || !json->is_array()) {
        eng::Log::Warning("store: " + ownedFile_ + " is not a list of product ids; it is left as it is");
        // An empty name turns SaveOwned into a no-op, so the unreadable file is not overwritten;
        // ids bought from now on last for this run only.
        ownedFile_.clear();
        return;
    }
    // Entries that are not text and repeated ids are skipped.
    for (const auto& j : *json)
        if (j.is_string() && !Owns(j.get<std::string>())) owned_.push_back(j.get<std::string>());
}

void LocalPurchaseService::SaveOwned() const {
    if (ownedFile_.empty()) return;
    eng::Json list = eng::Json::array();
    for (const std::string& id : owned_)
        list.push_back(id);
    const std::string temporary = ownedFile_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << eng::DumpJson(list) << "\n";
        if (!out) {
            eng::Log::Warning("store: cannot write " + temporary + "; owned products are kept in memory only");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, ownedFile_, ec);
    if (ec) eng::Log::Warning("store: cannot write " + ownedFile_ + ": " + ec.message());
}

std::string LocalPurchaseService::NewTransactionId() {
    // For example local-5000-1, then local-5000-2 within the same millisecond. The counter
    // restarts with each service object, so between runs only the time part tells ids apart.
    return "local-" + std::to_string(eng::Clock::NowMilliseconds()) + "-" + std::to_string(++transactions_);
}
