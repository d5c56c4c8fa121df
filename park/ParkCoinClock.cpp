/*
 * Adds up the frame time of an earning slot and pays into the player's coin balance each time the
 * drawn interval is reached. DrawInterval must run before the first Tick, since with RvTime at 0
 * the first earning frame would pay at once.
 */
#include "park/ParkCoinClock.h"

#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Random.h"
#include "park/CarCollectionMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeCarUpgradeMgr.h"
#include "road/PlayManager.h"

void ParkCoinClock::DrawInterval() {
    RvTime = eng::Random::Range(kMinInterval, kMaxInterval);
}

std::optional<ParkingCarCoinInfo> ParkCoinClock::Tick(bool earning, float frameTime,
                                                      const eng::Vector3& tipWorldPos) {
    // An idle slot keeps its ClockTime, so it resumes where it stopped.
    if (!earning) return std::nullopt;
    ClockTime += frameTime;
    if (ClockTime < RvTime) return std::nullopt;
    // Time past the interval is dropped, so a long frame pays once.
    ClockTime = 0;
    DrawInterval();

    ParkingCarCoinInfo info;
    info.CoinCount = CoinsPerPayout();
    info.WorldPos = tipWorldPos + eng::Vector3(0, 0, kTipRaise);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), info.CoinCount));
    if (PlayManager* play = PlayManager::Instance()) play->ShowParkingCarCoinTip(info);
    return info;
}

// With a rate of 0.5, a bonus of 0.25, best level 4 and an initial 10 coins: (0.75 x 3 + 1) x 10 =
// 32.5, paid as 32. At best level 1 the rate and bonus fall away.
int ParkCoinClock::CoinsPerPayout() {
    const RemoteConfigMgr& remote = RemoteConfigMgr::Instance();
    const float bonus = CarCollectionMgr::Instance().TotalUpgradeBuffRate();
    const int best = MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
    const float coins = ((remote.cfg_coins_perCar_up() + bonus) * static_cast<float>(best - 1) + 1.0f) *
                        static_cast<float>(remote.cfg_coins_perCar_init());
    return EconomyMath::TruncToInt(coins);
}
