#pragma once
// The four-bundle offer: four no-ads bundles on one panel for the first 1800 s of play (counted in
// frames, saved once a second and kept across launches), and the bought flag of each bundle.
#include "engine/core/Singleton.h"
#include "monetisation/PlayClock.h"

class GameLimitedTimeOfferMgr {
public:
    static constexpr int kStaySeconds = 1800;

    static GameLimitedTimeOfferMgr& Instance() { return eng::Lazy<GameLimitedTimeOfferMgr>::Get(); }
    ~GameLimitedTimeOfferMgr();

    int LeftSeconds() const { return leftSeconds_; }
    void SetLeftSeconds(int value) { leftSeconds_ = value; }

    void Init();
    void Update();
    float OffersPassedTime() const;
    void SetOffersPassedTime(float value);
    // Writes the play time counted since the last save (the count is saved once a second).
    void SaveNow();
    // Time left, the remote switch read now, and at least one bundle not bought.
    bool OffersEnable() const;
    bool HasOffers() const;
    float LeftRate() const { return static_cast<float>(leftSeconds_) / kStaySeconds; }
    int StaySeconds() const { return kStaySeconds; }

    // The flags by bundle (449, 549, 699, 999); another number reads 0 and writes nothing.
    int PurchasedBundle(int bundle) const;
    void SetPurchasedBundle(int bundle, int value);
    int PurchasedBundle_449() const { return PurchasedBundle(449); }
    int PurchasedBundle_549() const { return PurchasedBundle(549); }
    int PurchasedBundle_699() const { return PurchasedBundle(699); }
    int PurchasedBundle_999() const { return PurchasedBundle(999); }

private:
    int leftSeconds_ = 0;
    PlayClock clock_{"GameLimitedOffer_OffersPassedTime"};
};
