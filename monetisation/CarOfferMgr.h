#pragma once
// The car offers: four timed offers of level-10 cars run side by side as one cycle, each for its
// own stay time. When the longest offer not bought has run out, a random pause of one to two days
// follows, then every offer not bought starts again. A bought car goes straight into a free slot
// of the park, or waits until the player parks it with the offer add-car button.
#include <array>
#include <optional>
#include <string>

#include "core/GameTime.h"

class CarOfferMgr {
public:
    static constexpr int OfferNum = 4;
    static constexpr int CarOffer_1_StayTime = 300;
    static constexpr int CarOffer_2_StayTime = 900;
    static constexpr int CarOffer_3_StayTime = 43200;
    static constexpr int CarOffer_4_StayTime = 86400;
    static constexpr int CarLv = 10;

    static CarOfferMgr& Instance();

    std::optional<GameTime> CarOffer_1_ST, CarOffer_2_ST, CarOffer_3_ST, CarOffer_4_ST;
    std::optional<GameTime> CarOffer_SpaceST;
    // Starts at 1 so the first tick refreshes at once.
    float UpdateTimeClock = 1;

    // Offer k of 1..4: its stay time, cars, store product, running start and seconds left (-1 when
    // it does not run; 0 or below once it ran out).
    static int StayTime(int offer);
    static int OfferCars(int offer);
    static const std::string& ProductId(int offer);
    // The offer a store product sells, 0 for none.
    static int OfferOfProduct(const std::string& productId);
    std::optional<GameTime>& StartOf(int offer);
    int LeftTime(int offer) const;
    int CarOffer_1_LT() const { return LeftTime(1); }
    int CarOffer_2_LT() const { return LeftTime(2); }
    int CarOffer_3_LT() const { return LeftTime(3); }
    int CarOffer_4_LT() const { return LeftTime(4); }
    static bool Purchased(int offer);
    static bool AllPurchased();

    // Start-up: the running offers and the pause from their saved stamps.
    void Init();
    // Every frame from the app tick.
    void Update();
    // Ends the cycle and, unless every offer was bought, starts the pause.
    void ResetOffer();
    // Starts every offer that neither runs nor was bought.
    void StartOfferNow();
    // A random pause in seconds, from the remote bounds in hours.
    int OfferSpace() const;
    void OnPurchasedOffer(int offer);
    void OnPurchasedOffer_1() { OnPurchasedOffer(1); }
    void OnPurchasedOffer_2() { OnPurchasedOffer(2); }
    void OnPurchasedOffer_3() { OnPurchasedOffer(3); }
    void OnPurchasedOffer_4() { OnPurchasedOffer(4); }
    // The store's grant of offer k: marked bought, its cars parked or kept waiting.
    void PurchaseOffer(int offer);
    // Parks up to count level-10 cars in free slots; the rest wait. No car is ever lost.
    void PurchaseOfferCar(int count);
    // A waiting car was parked by the offer add-car button.
    void OnParkCar();
    std::optional<std::string> GetReleaseParkId() const;
    void RefleshPark() const;

    bool HasOfferToShow() const;
    int OfferCount() const;
    static int OfferCarCount();
    static int UnParkCarCount() { return OfferCarCount(); }
    static void SetOfferCarCount(int value);

private:
    void Recompute(int offer);
    std::array<int, OfferNum> left_{-1, -1, -1, -1};
};
