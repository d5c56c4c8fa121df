#pragma once
// The daily deal: once the player has played long enough in total, a two-hour offer window opens,
// and every later start of the game on a new calendar day opens it again with the purchase
// cleared. The deal is not offered in play: its button and panel stay hidden.
#include "core/GameTime.h"

class DailyDealMgr {
public:
    static constexpr int StaySeconds = 7200;

    static DailyDealMgr& Instance();

    GameTime OfferStartTime;
    // Seconds left of the window; below 0 once it has run out.
    int LeftSeconds = 0;

    // The deal is never offered in play.
    static bool DailyDealEnable() { return false; }
    // Minutes of play before the deal is first offered (remote "cfg_dailyDeal_enable_mn").
    static int TriggerMinutes();

    // After start-up: a triggered deal's window start and time left.
    void Init();
    // A new calendar day at start-up (and the trigger): a triggered deal's window starts now.
    void Reset();
    // Every frame: the trigger, then the countdown.
    void Update();
    void OnPurchased();
    bool Purchased() const;

    static bool OfferTriggered();

private:
    bool loaded_ = false;
};
