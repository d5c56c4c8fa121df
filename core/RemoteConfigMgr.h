#pragma once
// Every remote setting of the game, read from the remote-configuration service (an answer is kept
// until the service's defaults or active values change). A value counts only when its text is a
// whole number; anything else, or a failed read, gives the setting's built-in fallback.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class RemoteConfigMgr {
public:
    static RemoteConfigMgr& Instance();

    // Ads.
    int ShowBannerRemoteConfig() const;
    int ShowPopAdRemoteConfig() const;
    int ShowRewardAdRemoteConfig() const;
    int ShowOpenAdRemoteConfig() const;
    int PopAdSpace() const;
    int RewardAdReduceTime() const;
    int Cfg_1stPop_Interrupt() const;
    int cfg_1stPop_interrupt_enableMaxCar() const;
    float ads_1stPopTime_mn() const;
    float cfg_banner_enable_mn() const;
    int cfg_open_on_mn() const;
    int cfg_popTime_failMax_s() const;
    int ads_popTime_inLevel_s() const;
    int cfg_1stLoginEvent_after_popR() const;
    int CrossPromationEnable() const;

    // Rewards.
    int FinishRewardConfig() const;
    int BreakRecordRewardConfig() const;
    int OneStarAwardConfig() const;

    // Auto-merge.
    bool AutoMergeEnable() const;
    int AutoMergeStartLv() const;
    int MergeTimeByVideo() const;
    int AutoMergeGemCost() const;
    float AutoMergeFreeTime() const;
    float AutoMergeVideoTime() const;
    int cfg_autoMerge_v4_2ndFreeTime_enable() const;
    float cfg_autoMerge_v4_2ndFreeTime_mn() const;
    float AutoMergeFreeRefleshTime() const;

    // Park, upgrades and guides.
    int InitParkingPlace() const;
    int LuckyUpgradeEnable() const;
    float LuckyUpgradeSpace() const;
    int LuckyUpgradeMaxLv() const;
    int GuideFirstShow() const;
    int PrivacyEnable() const;
    int cfg_mergeGuide_enable() const;
    int cfg_carMarket_byCoinsLevel() const;
    int cfg_market_enable_carLv() const;
    float cfg_upgrade_buff() const;

    // Road pickups and traffic.
    float OilBuff() const;
    float BoostBuff() const;
    float BoostBuffTime() const;
    float BuffMoveSpeed() const;
    float BuffEnable() const;
    float BoostBuffRate() const;
    float cfg_createCar_minTime_s() const;
    float cfg_createCar_maxTime_s() const;

    // Scene light.
    std::string LightColorStr() const;
    int cfg_dlight_show() const;

    // Energy.
    int Cfg_Energy_Max() const;
    int Cfg_Energy_RecoverTime() const;

    // Monster event and chests.
    int cfg_chestGem_min() const;
    int cfg_chestGem_max() const;
    int cfg_monster_startHours() const;
    int cfg_monster_endDays() const;
    int cfg_monster_unlockLevel() const;
    int cfg_event_recoverHours_min() const;
    int cfg_event_recoverHours_max() const;

    // Notifications and music.
    int NotifyEnable() const;
    int NotifyTime() const;
    int cfg_bgm_id() const;

    // Offers.
    int cfg_lto_triggerTime_s() const;
    int cfg_lto_recoverTime_h1() const;
    int cfg_lto_recoverTime_h2() const;
    int cfg_lto_enableTime_mn() const;
    int cfg_dailyDeal_enable_mn() const;
    int cfg_noAds_sale_time_s() const;
    int cfg_noAds349_nextTime_s() const;
    bool cfg_salePop_4in1_enable() const;

    // Pass mode.
    float cfg_fuel_A() const;
    float cfg_fuel_B() const;
    int cfg_nextTime_min_m() const;
    int cfg_nextTime_max_m() const;
    int cfg_nextTime_upgrade_m() const;
    int cfg_nextTime_maxZone() const;
    int cfg_nextTime_eachZone() const;

    // Coin income and offline earnings.
    int cfg_coins_perCar_init() const;
    float cfg_coins_perCar_up() const;
    int cfg_coins_perCar_init_offline() const;
    float cfg_offlineTime_perCar_up() const;
    int cfg_offline_timeBasic_mn() const;

    // Add-car cool-down.
    bool cfg_cooldown_enable() const;
    int cfg_cooldown_time_s() const;
    int cfg_cooldown_trigger_cars() const;

private:
    // The key's value as a whole number, or nullopt when it cannot be read or is not whole.
    static std::optional<int64_t> ReadWhole(const char* key);
    // ReadWhole's answers, for the service and versions they were read at.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct WholeCache {
        std::mutex mutex;
        uint64_t services = 0;
        uint64_t values = 0;
        const void* service = nullptr;
        std::unordered_map<std::string, std::optional<int64_t>, TextHash, std::equal_to<>> answers;
    };
    WholeCache wholeCache_;
    static int Int(const char* key, int fallback);
    static bool Flag(const char* key, bool fallback);
    static float Float(const char* key, float fallback);
    // As Float, but through the low 32 bits of the number first.
    static float Float32(const char* key, float fallback);
};
