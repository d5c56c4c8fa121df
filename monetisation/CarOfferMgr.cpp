/*
 * Runs a repeating cycle of timed car offers. Init restores the saved start stamps, and Update
 * works out the time left, ends a cycle through ResetOffer and starts the next through
 * StartOfferNow once a saved pause is over. Start stamps are saved and decide everything, while
 * left_ is only their latest countdown, with -1 for an offer that is not running. A bought offer
 * is marked for good and takes no part in later cycles. Its cars go to free park slots, and those
 * that do not fit are kept as a saved waiting count.
 */
#include "monetisation/CarOfferMgr.h"

#include "core/MusicManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarsEquipMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/SavedStamp.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

namespace {

const char* const kSpaceStartKey = "CarOffer_SpaceStartTime";
const char* const kSpaceSecondsKey = "CarOffer_SpaceSeconds";
const char* const kWaitingKey = "PurchasedOfferCar";

std::string StartKey(int offer) {
    return "CarOffer_" + std::to_string(offer) + "_StartTime";
}

std::string PurchasedKey(int offer) {
    return "CarOffer_" + std::to_string(offer) + "_Purchased";
}

// Offers are numbered from 1 while the tables start at 0, so every lookup checks the number here
// and then uses offer - 1.
bool ValidOffer(int offer) {
    return offer >= 1 && offer <= CarOfferMgr::OfferNum;
}

}  // namespace

CarOfferMgr& CarOfferMgr::Instance() {
    return eng::Lazy<CarOfferMgr>::Get();
}

int CarOfferMgr::StayTime(int offer) {
    static constexpr int stays[] = {CarOffer_1_StayTime, CarOffer_2_StayTime, CarOffer_3_StayTime,
                                    CarOffer_4_StayTime};
    return ValidOffer(offer) ? stays[offer - 1] : 0;
}

int CarOfferMgr::OfferCars(int offer) {
    // The short offers sell few cars; the day-long one sells the most (docs/economy.md).
    static constexpr int cars[] = {1, 2, 3, 5};
    return ValidOffer(offer) ? cars[offer - 1] : 0;
}

// Returns a reference, so the empty result for an unknown offer has to be a static as well.
const std::string& CarOfferMgr::ProductId(int offer) {
    static const std::string ids[] = {"caroffer_1_0.99", "caroffer_2_1.99", "caroffer_3_2.99", "caroffer_4_4.99"};
    static const std::string none;
    return ValidOffer(offer) ? ids[offer - 1] : none;
}

// Gives 0 for an unknown product, a number that ValidOffer rejects, so the result can be passed on
// to PurchaseOffer without a check.
int CarOfferMgr::OfferOfProduct(const std::string& productId) {
    for (int k = 1; k <= OfferNum; ++k)
        if (ProductId(k) == productId) return k;
    return 0;
}

// A reference must refer to something, so an invalid number falls back to the first offer's stamp.
// Callers therefore check the number first or loop from 1 to OfferNum.
std::optional<GameTime>& CarOfferMgr::StartOf(int offer) {
    std::optional<GameTime>* starts[] = {&CarOffer_1_ST, &CarOffer_2_ST, &CarOffer_3_ST, &CarOffer_4_ST};
    return *starts[ValidOffer(offer) ? offer - 1 : 0];
}

int CarOfferMgr::LeftTime(int offer) const {
    return ValidOffer(offer) ? left_[static_cast<size_t>(offer - 1)] : -1;
}

bool CarOfferMgr::Purchased(int offer) {
    return eng::PlayerPrefs::GetInt(PurchasedKey(offer), 0) == 1;
}

bool CarOfferMgr::AllPurchased() {
    for (int k = 1; k <= OfferNum; ++k)
        if (!Purchased(k)) return false;
    return true;
}

// The difference is taken in 64 bits and then clamped, so a very old stamp cannot overflow the
// int. A stay of 3600 with 3700 seconds elapsed gives -100. Since -1 can also mean one second
// overdue, it is the stamp that tells whether an offer runs.
void CarOfferMgr::Recompute(int offer) {
    const std::optional<GameTime>& start = StartOf(offer);
    left_[static_cast<size_t>(offer - 1)] =
        start ? EconomyMath::ClampToInt(int64_t{StayTime(offer)} - SavedStamp::ElapsedSeconds(*start)) : -1;
}

// Time left is derived from the saved stamps, so a countdown also covers the time the game was
// closed.
void CarOfferMgr::Init() {
    for (int k = 1; k <= OfferNum; ++k) {
        // An offer whose start cannot be read does not run (its text is kept aside).
        StartOf(k) = SavedStamp::ReadKeepingDamaged(StartKey(k));
        Recompute(k);
    }
    CarOffer_SpaceST = SavedStamp::ReadKeepingDamaged(kSpaceStartKey);
}

void CarOfferMgr::Update() {
    // Below this car level nothing starts, ends or counts down.
    if (MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() < CarLv) return;
    UpdateTimeClock += eng::Time::deltaTime();
    if (UpdateTimeClock < 0.85f) return;
    // The excess over 0.85 is dropped without harm: this clock only spaces out the checks, and the
    // countdowns come from the stamps.
    UpdateTimeClock = 0;

    // The cycle ends when the longest offer not bought has run out: offer k waits for every longer
    // offer to be bought.
    for (int k = 1; k <= OfferNum; ++k) {
        if (!StartOf(k)) continue;
        Recompute(k);
        // Stays true for the last offer, which has no longer one. With four offers, offer 2 can
        // end the cycle only after 3 and 4 have been bought.
        bool longerBought = true;
        for (int j = k + 1; j <= OfferNum; ++j)
            longerBought = longerBought && Purchased(j);
        // ResetOffer clears every start stamp, so the remaining offers in this loop are skipped
        // and a pass resets at most once.
        if (longerBought && LeftTime(k) < 1) ResetOffer();
    }
    // A pause of length 0 is already over when it is tested, so the next cycle then starts in the
    // same pass.
    if (CarOffer_SpaceST &&
        SavedStamp::ElapsedSeconds(*CarOffer_SpaceST) >= eng::PlayerPrefs::GetInt(kSpaceSecondsKey, 0)) {
        StartOfferNow();
        CarOffer_SpaceST.reset();
        SavedStamp::Clear(kSpaceStartKey);
    }
    // Nothing runs and no pause waits only on a save that never had a cycle (or whose stamps could
    // not be read): its first cycle starts here.
    if (!CarOffer_SpaceST && !CarOffer_1_ST && !CarOffer_2_ST && !CarOffer_3_ST && !CarOffer_4_ST &&
        !AllPurchased())
        StartOfferNow();
}

void CarOfferMgr::ResetOffer() {
    for (int k = 1; k <= OfferNum; ++k) {
        SavedStamp::Clear(StartKey(k));
        StartOf(k).reset();
        left_[static_cast<size_t>(k - 1)] = -1;
    }
    // With everything bought no pause is set, and since Update also tests for this, no further
    // cycle starts.
    if (AllPurchased()) return;
    CarOffer_SpaceST = SavedStamp::Now();
    SavedStamp::Write(kSpaceStartKey, *CarOffer_SpaceST);
    // The length is drawn once and saved with the stamp, so restarting the game does not draw a
    // new one.
    eng::PlayerPrefs::SetInt(kSpaceSecondsKey, OfferSpace());
}

void CarOfferMgr::StartOfferNow() {
    for (int k = 1; k <= OfferNum; ++k) {
        // A running offer keeps its start stamp, and a bought one stays out.
        if (StartOf(k) || Purchased(k)) continue;
        StartOf(k) = SavedStamp::Now();
        SavedStamp::Write(StartKey(k), *StartOf(k));
        // Filled in at once so that OfferCount includes the offer before the next Recompute.
        left_[static_cast<size_t>(k - 1)] = StayTime(k);
    }
}

// The hours are multiplied in 64 bits and clamped, so a large remote setting cannot overflow: 2
// hours gives 7200 seconds.
int CarOfferMgr::OfferSpace() const {
    RemoteConfigMgr& remote = RemoteConfigMgr::Instance();
    const int from = EconomyMath::ClampToInt(int64_t{remote.cfg_lto_recoverTime_h1()} * 3600);
    const int to = EconomyMath::ClampToInt(int64_t{remote.cfg_lto_recoverTime_h2()} * 3600);
    return eng::Random::Range(from, to);
}

// Marks the purchase and stops the countdown without giving cars; PurchaseOffer adds those. Once
// the longest offer is bought, Update lets the next shorter one end the cycle.
void CarOfferMgr::OnPurchasedOffer(int offer) {
    if (!ValidOffer(offer)) return;
    eng::PlayerPrefs::SetInt(PurchasedKey(offer), 1);
    SavedStamp::Clear(StartKey(offer));
    StartOf(offer).reset();
    left_[static_cast<size_t>(offer - 1)] = -1;
}

void CarOfferMgr::PurchaseOffer(int offer) {
    if (!ValidOffer(offer)) return;
    OnPurchasedOffer(offer);
    PurchaseOfferCar(OfferCars(offer));
}

// Places cars one at a time until the count or the free slots run out. Three cars with one free
// slot put one in the park and add two to the waiting count.
void CarOfferMgr::PurchaseOfferCar(int count) {
    int remaining = count;
    std::optional<std::string> slot = GetReleaseParkId();
    while (remaining >= 1 && slot) {
        const std::optional<std::string> id = CarsEquipMgr::Instance().GetEquippedIdByLv(CarLv);
        if (!id) break;  // a park without level-10 cars keeps the rest waiting
        MergeInfoMgr::Instance().AddCar(*id, CarLv, *slot);
        RefleshPark();
        --remaining;
        // Asked again after each car, because the slot used a moment ago is now taken.
        slot = GetReleaseParkId();
    }
    MusicManager& music = MusicManager::Instance();
    // True when no car found a place; that case gets its own sound.
    if (remaining == count)
        music.PlayShotMusicDelay("sku_finished", 0.02f, 1.0f);
    else
        music.PlayShotMusic("AddCar", 1.0f);
    SetOfferCarCount(EconomyMath::Add(OfferCarCount(), remaining));
}

// Takes one car off the waiting count, which does not go below zero here.
void CarOfferMgr::OnParkCar() {
    if (OfferCarCount() > 0) SetOfferCarCount(OfferCarCount() - 1);
}

// The road mode is asked before the pass mode, and RefleshPark keeps the same order so that both
// act on the same park. With neither running there is no slot and all bought cars wait.
std::optional<std::string> CarOfferMgr::GetReleaseParkId() const {
    if (PlayManager* play = PlayManager::Instance()) return play->GetReleaseParkId();
    if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->GetReleaseParkId();
    return std::nullopt;
}

void CarOfferMgr::RefleshPark() const {
    if (PlayManager* play = PlayManager::Instance()) {
        play->RefleshPark();
    } else if (PMPlayMgr* pass = PMPlayMgr::Instance()) {
        pass->RefleshPark();
    }
}

bool CarOfferMgr::HasOfferToShow() const {
    return OfferCount() > 0;
}

// Counts from the last computed countdowns, so a result can lag slightly behind the stamps between
// two passes of Update.
int CarOfferMgr::OfferCount() const {
    int n = 0;
    for (int left : left_)
        if (left > 0) ++n;
    return n;
}

int CarOfferMgr::OfferCarCount() {
    return eng::PlayerPrefs::GetInt(kWaitingKey, 0);
}

void CarOfferMgr::SetOfferCarCount(int value) {
    eng::PlayerPrefs::SetInt(kWaitingKey, value);
}
