#pragma once
// The two-hour daily deal offer.
class DailyDealMgr {
public:
    static DailyDealMgr& Instance();

    // PENDING: restart a triggered daily deal on a new login day
    void Reset();
};
