#pragma once
// The two-hour daily deal offer.
class DailyDealMgr {
public:
    static DailyDealMgr& Instance();

    // PENDING: restart a triggered daily deal on a new login day
    void Reset();
    // PENDING: restore a triggered daily deal's start stamp and time left
    void Init() {}
    // PENDING: trigger the daily deal after enough minutes of play and count its time down
    void Update() {}
    // PENDING: the daily deal is bought: its saved purchased flag
    void OnPurchased() {}
    // The deal is switched off in play: its availability always answers no.
    bool DailyDealEnable() const { return false; }
};
