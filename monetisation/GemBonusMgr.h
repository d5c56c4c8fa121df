#pragma once
// The gem bonus road: a ladder of gem steps, each claimed free once the stars collected since the
// road opened reach its star count, or bought in the store. It runs in four-day windows: open for
// three days, closed on the fourth, then it starts again from the first step with no stars.
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "engine/data/Json.h"

struct GemBonusInfo {
    int ID = 0;
    int Bonus = 0;
    std::string SKU;    // the store product of a bought step; empty for a free step
    std::string Price;  // shown after "USD " on a bought step
    int Stars = 0;      // a free step: the collected stars it needs; 0 or less for a bought step
};
CARLOT_JSON_RECORD(GemBonusInfo, ID, Bonus, SKU, Price, Stars)

struct GemBonusInfos {
    std::vector<GemBonusInfo> Infos;
};
CARLOT_JSON_RECORD(GemBonusInfos, Infos)

class GemBonusMgr {
public:
    static constexpr int OneDay = 86400;
    // The road is open through this second of its window, closed after it...
    static constexpr int OpenSeconds = 259200;
    // ...and starts a new window at this one.
    static constexpr int WindowSeconds = 345600;

    static GemBonusMgr& Instance();

    GemBonusInfos GemBonus;
    GameTime BonusStartTime;
    int BonusPassedSeconds = 0;
    bool EnableShowBonus = false;
    float TimeClock = 0;

    // Start-up: the table, the window's start stamp (now when none is saved), the window check.
    void Init();
    // Every frame: the window is checked every half second.
    void Update();

    // Stars of every mode's finished runs since the window started.
    int BonusStarsCount() const;
    void SetBonusStarsCount(int value);
    // The next step to take; the steps below it are taken.
    int CurrentBonusIndex() const;
    void SetCurrentBonusIndex(int value);
    int GemBonusClickGuide() const;
    void SetGemBonusClickGuide(int value);

    // The current step is a free one whose stars have been collected.
    bool HasBonusReward() const;
    int BonusCount() const;
    // The step at index, or null.
    const GemBonusInfo* GetBonusInfo(int index) const;
    // The first step sold as that product, or null.
    const GemBonusInfo* GetBonusInfo(const std::string& sku) const;
    void OnGetGemBonus();
    // The store's grant of a bought step: its gems, the road moves on when it was the current step,
    // and the road's steps are told ("GemBonusPurchase").
    void OnPurchasedBonus(const std::string& sku);

    // The road's button on the play screens stays hidden: the road is not offered in play.
    static bool ShowBonusButton() { return false; }

private:
    void RefreshWindow();
    void ResetWindow();
};
