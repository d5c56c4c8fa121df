#pragma once
// The star slot machine and its two prize pop-ups. Three reels spin for the stars of a three-star
// run or a rewarded video: three cars win a car colour the player does not own yet, three coins
// 2,000 coins, anything mixed nothing. The first roll of a save, and the roll after three rolls
// without a car, land on cars whenever a car is left to give.
#include <optional>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "core/RollItem.h"
#include "core/UIBase.h"

class UIRandomRoll : public UIBase {
public:
    static constexpr int RefleshSeconds = 36000;
    static constexpr int MaxVideoChance = 5;
    static constexpr int RollStarCost = 3;
    static constexpr int CoinPrize = 2000;

    std::vector<eng::Ref<RollItem>> RollItems;
    bool RollFromStar = false;
    bool RollFromVideo = false;
    bool InRolling = false;
    std::vector<int> RollResult;
    std::string CarId;
    int CarLv = -1;
    std::optional<GameTime> UseTime;

    // The saved machine state.
    static int IsPlayerFirstRoll();
    static void SetIsPlayerFirstRoll(int value);
    static int FirstRollGuide();
    static void SetFirstRollGuide(int value);
    static int PlayerUnGetedCarRollTimes();
    static void SetPlayerUnGetedCarRollTimes(int value);
    static std::string VideoChanceUseTime();
    static void SetVideoChanceUseTime(const std::string& value);

    // Stars the machine may spend: the normal mode's balance in the main scene, the last Pass
    // record run's stars in the Pass scene.
    static int StarCount();
    static bool EnableRoll() { return StarCount() > 2; }
    static bool PlayerRolled() { return IsPlayerFirstRoll() != 1; }
    // The integer part of a float drawn between the two, both included.
    static int GetRandomValue(float min, float max);
    // What three reels pay: a car, the coins, or nothing.
    enum class RollPrize { Nothing, Car, Coins };
    static RollPrize PrizeOf(const std::vector<int>& result);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    void RollByStar();
    void RollByVideo();
    void Close();

private:
    void ChooseCarPrize();
    void StartRoll();
    void SettleRoll();
    void GiveCarPrize();
    void RefleshStarInfo();
    void RefleshVideoChance();
    void RefillCheck();
    // Steps of the refill check on the running wait: the countdown, or the full refill.
    void TickRefill();
};

// The car prize pop-up, also shown by the six random chests.
class UIRolledCar : public UIBase {
public:
    std::string CarId;
    int CarLv = -1;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void Claim();

protected:
    void ReceiveMessage() override;
};

// The coin prize pop-up: the 2,000 coins are paid by the roll; a video adds 4,000 more.
class UIRolledCoin : public UIBase {
public:
    static constexpr int VideoCoins = 4000;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void Claim();
    void ClaimByVideo();

private:
    bool claimed_ = false;
};
