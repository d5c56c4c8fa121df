/*
 * Turns the texts of the remote settings service into typed values, each with a built-in fallback.
 * The number getters go through Int, Flag, Float or Float32, which share ReadWhole and its cache;
 * Cfg_Energy_RecoverTime calls ReadWhole itself, and LightColorStr reads its text straight from
 * the service. A fallback applies when there is no service, no value or no readable whole number,
 * so a 0 sent by the service counts as an answer. Nothing is stored in the save, and a getter may
 * return something new once the service's values change.
 */
#include "core/RemoteConfigMgr.h"

#include "core/WholeNumberText.h"
#include "engine/core/Singleton.h"
#include "park/EconomyMath.h"
#include "platform/RemoteConfigService.h"

namespace {
// The low 32 bits of a number, as the settings hold them.
int32_t Low32(int64_t v) {
    // Going through uint32_t drops the high bits in a defined way: 4294967297 becomes 1.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}
}  // namespace

RemoteConfigMgr& RemoteConfigMgr::Instance() {
    return eng::Lazy<RemoteConfigMgr>::Get();
}

std::optional<int64_t> RemoteConfigMgr::ReadWhole(const char* key) {
    // The managers ask for the same few settings every frame: each answer is kept until the
    // service, its defaults or its active values change. Both versions are read before the
    // value, so a change meanwhile drops the answer at the next call.
    uint64_t services = RemoteConfigService::servicesVersion();
    auto service = RemoteConfigService::Current();
    if (!service) return std::nullopt;
    uint64_t values = service->valuesVersion();
    auto& cache = Instance().wholeCache_;
    // Held until the return, GetValue included, so no thread searches the map while another clears
    // it.
    std::lock_guard lock(cache.mutex);
    // Version 0 turns the cache off for this call: nothing is looked up here and nothing is stored
    // below.
    if (values != 0) {
        // One difference is enough to drop all answers, not only the one asked for. The service
        // pointer is only compared here, never followed.
        if (cache.services != services || cache.values != values || cache.service != service.get()) {
            cache.answers.clear();
            cache.services = services;
            cache.values = values;
            cache.service = service.get();
        }
        // A kept answer may itself be nullopt, so a missing or unreadable setting is remembered
        // too and not parsed again every frame.
        if (auto it = cache.answers.find(std::string_view(key)); it != cache.answers.end()) return it->second;
    }
    auto text = service->GetValue(key);
    std::optional<int64_t> answer = text ? ParseWholeNumber(*text) : std::nullopt;
    if (values != 0) cache.answers.emplace(key, answer);
    return answer;
}

int RemoteConfigMgr::Int(const char* key, int fallback) {
    auto v = ReadWhole(key);
    // The fallback is for a missing answer only; 0 and negative numbers from the service are
    // returned as they are.
    return v ? Low32(*v) : fallback;
}

bool RemoteConfigMgr::Flag(const char* key, bool fallback) {
    auto v = ReadWhole(key);
    // Only 1 means true. A 0 or a 2 from the service gives false even when the fallback is true.
    return v ? Low32(*v) == 1 : fallback;
}

float RemoteConfigMgr::Float(const char* key, float fallback) {
    auto v = ReadWhole(key);
    // Converts the full 64-bit number, where Float32 cuts it to 32 bits first: 4294967297 gives
    // about 4.29e9 here but 1.0 there.
    return v ? static_cast<float>(*v) : fallback;
}

float RemoteConfigMgr::Float32(const char* key, float fallback) {
    auto v = ReadWhole(key);
    return v ? static_cast<float>(Low32(*v)) : fallback;
}

// The on/off settings read with Int are passed on as numbers, so the caller decides what values
// other than 0 and 1 mean. This one falls back to 0, the three ad settings after it to 1.
int RemoteConfigMgr::ShowBannerRemoteConfig() const {
    return Int("cfg_ads_banner_enable", 0);
}
int RemoteConfigMgr::ShowPopAdRemoteConfig() const {
    return Int("cfg_ads_pop_enable", 1);
}
int RemoteConfigMgr::ShowRewardAdRemoteConfig() const {
    return Int("cfg_ads_rewarded_enable", 1);
}
int RemoteConfigMgr::ShowOpenAdRemoteConfig() const {
    return Int("cfg_ads_open_enable", 1);
}
// The fallback of 500 takes the same way through ReadBalance as a number from the service.
int RemoteConfigMgr::FinishRewardConfig() const {
    return EconomyMath::ReadBalance("cfg_award_finish", Int("cfg_award_finish", 500));
}
int RemoteConfigMgr::BreakRecordRewardConfig() const {
    return EconomyMath::ReadBalance("cfg_award_break", Int("cfg_award_break", 500));
}
int RemoteConfigMgr::OneStarAwardConfig() const {
    return EconomyMath::ReadBalance("cfg_starsAward", Int("cfg_starsAward", 100));
}
int RemoteConfigMgr::PopAdSpace() const {
    return Int("cfg_ads_pop_intervalTime", 35);
}
int RemoteConfigMgr::RewardAdReduceTime() const {
    return Int("cfg_ads_rewarded_reducedTime", 25);
}
bool RemoteConfigMgr::AutoMergeEnable() const {
    return Flag("cfg_autoMerge_enable", false);
}
int RemoteConfigMgr::AutoMergeStartLv() const {
    return Int("cfg_autoMerge_startLevel", 1);
}
int RemoteConfigMgr::InitParkingPlace() const {
    return Int("cfg_initParkingPlace", 16);
}
int RemoteConfigMgr::CrossPromationEnable() const {
    return Int("cfg_crossPro_enable", 1);
}
// The setting is a percentage and the result a fraction: 5 gives 0.05. The fallback is divided as
// well, so it must be written as a percentage.
float RemoteConfigMgr::OilBuff() const {
    return Float32("cfg_buff_addFuel", 5.0f) / 100.0f;
}
// Also a percentage, 30 giving 0.3; BoostBuffTime below is returned without dividing.
float RemoteConfigMgr::BoostBuff() const {
    return Float32("cfg_buff_boost", 30.0f) / 100.0f;
}
float RemoteConfigMgr::BoostBuffTime() const {
    return Float("cfg_buff_boostTime", 2.0f);
}
float RemoteConfigMgr::BuffMoveSpeed() const {
    return Float("cfg_buff_moveSpeed", 0.05f);
}
// An on/off setting that comes back as a float, so a 1 arrives as 1.0f.
float RemoteConfigMgr::BuffEnable() const {
    return Float32("cfg_randomBuff_enable", 1.0f);
}
float RemoteConfigMgr::BoostBuffRate() const {
    return Float("cfg_buff_boostRate", 0.0f);
}
int RemoteConfigMgr::MergeTimeByVideo() const {
    return Int("cfg_autoMerge_addTime", 5);
}
int RemoteConfigMgr::AutoMergeGemCost() const {
    return Int("cfg_autoMerge_gemCost", 20);
}
int RemoteConfigMgr::LuckyUpgradeEnable() const {
    return Int("cfg_luckyChance_enable", 1);
}
float RemoteConfigMgr::LuckyUpgradeSpace() const {
    return Float("cfg_luckyChance_triggerTime", 60.0f);
}
int RemoteConfigMgr::LuckyUpgradeMaxLv() const {
    return Int("cfg_upgrade_maxLv", 8);
}
int RemoteConfigMgr::GuideFirstShow() const {
    return Int("cfg_1stGuid_merge", 1);
}
int RemoteConfigMgr::PrivacyEnable() const {
    return Int("cfg_privacy_enable", 0);
}
float RemoteConfigMgr::AutoMergeFreeTime() const {
    return Float("cfg_autoMergeV3_freeTime", 15.0f);
}
float RemoteConfigMgr::AutoMergeVideoTime() const {
    return Float("cfg_autoMergeV3_adsTime", 5.0f);
}
int RemoteConfigMgr::Cfg_1stPop_Interrupt() const {
    return Int("cfg_1stPop_interrupt", 2);
}
int RemoteConfigMgr::cfg_1stPop_interrupt_enableMaxCar() const {
    return Int("cfg_1stPop_interrupt_enableMaxCar", 2);
}
// Also the energy PlayerPrefsManager reports until a number has been saved, so changing it moves
// the starting energy of new installs.
int RemoteConfigMgr::Cfg_Energy_Max() const {
    return Int("cfg_maxEnergy", 30);
}
int RemoteConfigMgr::Cfg_Energy_RecoverTime() const {
    // Minutes on the service, seconds in the game; the fallback is already in seconds.
    auto v = ReadWhole("cfg_energy_recoverTime");
    // ReadWhole is called directly because Int would hide where the number came from, and the 60
    // seconds would then be multiplied again to 3600.
    if (!v) return 60;
    // Five minutes give 300. The product is unsigned because signed overflow is undefined; a huge
    // 71582789 wraps round to 44.
    return static_cast<int32_t>(static_cast<uint32_t>(Low32(*v)) * 60u);
}
int RemoteConfigMgr::cfg_chestGem_min() const {
    return Int("cfg_chestGem_min", 1);
}
int RemoteConfigMgr::cfg_chestGem_max() const {
    return Int("cfg_chestGem_max", 5);
}
int RemoteConfigMgr::cfg_monster_startHours() const {
    return Int("cfg_monster_startHours", 48);
}
int RemoteConfigMgr::cfg_monster_endDays() const {
    return Int("cfg_monster_endDays", 14);
}
int RemoteConfigMgr::NotifyEnable() const {
    return Int("cfg_noti_enable", 1);
}
int RemoteConfigMgr::NotifyTime() const {
    return Int("cfg_noti_time", 20);
}
int RemoteConfigMgr::cfg_monster_unlockLevel() const {
    return Int("cfg_monster_unlockLevel", 8);
}
// This and the maximum below are two independent settings; neither getter compares them, so a
// caller that needs an ordered pair must check.
int RemoteConfigMgr::cfg_event_recoverHours_min() const {
    return Int("cfg_event_recoverHours_min", 24);
}
int RemoteConfigMgr::cfg_event_recoverHours_max() const {
    return Int("cfg_event_recoverHours_max", 48);
}
int RemoteConfigMgr::cfg_carMarket_byCoinsLevel() const {
    return Int("cfg_carMarket_byCoinsLevel", 0);
}
int RemoteConfigMgr::cfg_lto_triggerTime_s() const {
    return Int("cfg_lto_triggerTime_s", 90);
}
int RemoteConfigMgr::cfg_lto_recoverTime_h1() const {
    return Int("cfg_lto_recoverTime_h1", 24);
}
int RemoteConfigMgr::cfg_lto_recoverTime_h2() const {
    return Int("cfg_lto_recoverTime_h2", 48);
}
// The key goes to the service exactly as written, so the missing "cfg_" prefix is part of it.
float RemoteConfigMgr::ads_1stPopTime_mn() const {
    return Float("ads_1stPopTime_mn", 1.0f);
}
float RemoteConfigMgr::cfg_fuel_A() const {
    return Float32("cfg_fuel_A", 100.0f);
}
float RemoteConfigMgr::cfg_fuel_B() const {
    return Float32("cfg_fuel_B", 50.0f);
}
int RemoteConfigMgr::cfg_nextTime_min_m() const {
    return Int("cfg_nextTime_min_m", 675);
}
int RemoteConfigMgr::cfg_nextTime_max_m() const {
    return Int("cfg_nextTime_max_m", 703);
}
int RemoteConfigMgr::cfg_nextTime_upgrade_m() const {
    return Int("cfg_nextTime_upgrade_m", 28);
}
int RemoteConfigMgr::cfg_nextTime_maxZone() const {
    return Int("cfg_nextTime_maxZone", 10);
}
int RemoteConfigMgr::cfg_nextTime_eachZone() const {
    return Int("cfg_nextTime_eachZone", 5);
}
int RemoteConfigMgr::cfg_dailyDeal_enable_mn() const {
    return Int("cfg_dailyDeal_enable_mn", 5);
}
int RemoteConfigMgr::cfg_dlight_show() const {
    return Int("cfg_dlight_show", 1);
}
float RemoteConfigMgr::cfg_banner_enable_mn() const {
    return Float("cfg_banner_enable_mn", 0.5f);
}
int RemoteConfigMgr::cfg_open_on_mn() const {
    return Int("cfg_open_on_mn", 2);
}
int RemoteConfigMgr::cfg_lto_enableTime_mn() const {
    return Int("cfg_lto_enableTime_mn", 3);
}
int RemoteConfigMgr::cfg_bgm_id() const {
    return Int("cfg_bgm_id", 1);
}
int RemoteConfigMgr::cfg_autoMerge_v4_2ndFreeTime_enable() const {
    return Int("cfg_autoMerge_v4_2ndFreeTime_enable", 1);
}
float RemoteConfigMgr::cfg_autoMerge_v4_2ndFreeTime_mn() const {
    return Float("cfg_autoMerge_v4_2ndFreeTime_mn", 3.0f);
}
// The key differs from the method's name and is the text the service has to use. The number is
// returned in the setting's own unit, without conversion.
float RemoteConfigMgr::AutoMergeFreeRefleshTime() const {
    return Float("cfg_autoMerge_v4_2ndFreeTime_coldTime_mn", 180.0f);
}
int RemoteConfigMgr::cfg_mergeGuide_enable() const {
    return Int("cfg_mergeGuide_enable", 0);
}
int RemoteConfigMgr::cfg_popTime_failMax_s() const {
    return Int("cfg_popTime_failMax_s", 50);
}
// Service number and fallback both pass through ReadInterval, as they do for the maximum below.
float RemoteConfigMgr::cfg_createCar_minTime_s() const {
    return EconomyMath::ReadInterval("cfg_createCar_minTime_s", Float("cfg_createCar_minTime_s", 3.5f));
}
float RemoteConfigMgr::cfg_createCar_maxTime_s() const {
    return EconomyMath::ReadInterval("cfg_createCar_maxTime_s", Float("cfg_createCar_maxTime_s", 5.0f));
}
int RemoteConfigMgr::cfg_1stLoginEvent_after_popR() const {
    return Int("cfg_1stLoginEvent_after_popR", 1);
}
int RemoteConfigMgr::cfg_market_enable_carLv() const {
    return Int("cfg_market_enable_carLv", 9);
}
int RemoteConfigMgr::cfg_noAds_sale_time_s() const {
    return Int("cfg_noAds_sale_time_s", 120);
}
int RemoteConfigMgr::ads_popTime_inLevel_s() const {
    return Int("ads_popTime_inLevel_s", 60);
}
int RemoteConfigMgr::cfg_coins_perCar_init() const {
    return Int("cfg_coins_perCar_init", 5);
}
float RemoteConfigMgr::cfg_coins_perCar_up() const {
    return Float("cfg_coins_perCar_up", 0.1f);
}
int RemoteConfigMgr::cfg_coins_perCar_init_offline() const {
    return Int("cfg_coins_perCar_init_offline", 1);
}
int RemoteConfigMgr::cfg_noAds349_nextTime_s() const {
    return Int("cfg_noAds349_nextTime_s", 170);
}
float RemoteConfigMgr::cfg_upgrade_buff() const {
    return Float("cfg_upgrade_buff", 0.05f);
}
// On unless the service says otherwise: no value gives true, while a 0 switches it off.
bool RemoteConfigMgr::cfg_cooldown_enable() const {
    return Flag("cfg_cooldown_enable", true);
}
int RemoteConfigMgr::cfg_cooldown_time_s() const {
    return Int("cfg_cooldown_time_s", 60);
}
int RemoteConfigMgr::cfg_cooldown_trigger_cars() const {
    return Int("cfg_cooldown_trigger_cars", 60);
}
bool RemoteConfigMgr::cfg_salePop_4in1_enable() const {
    return Flag("cfg_salePop_4in1_enable", true);
}
float RemoteConfigMgr::cfg_offlineTime_perCar_up() const {
    return Float("cfg_offlineTime_perCar_up", 0.1f);
}
int RemoteConfigMgr::cfg_offline_timeBasic_mn() const {
    return Int("cfg_offline_timeBasic_mn", 30);
}

// Reads text, so it cannot use ReadWhole or its cache and asks the service on each call.
std::string RemoteConfigMgr::LightColorStr() const {
    // Taken as it is; an empty text means no colour.
    auto service = RemoteConfigService::Current();
    // Written without "#", since RandomLight adds it. The same text stands in the last line, so
    // that a missing service and a missing value give the same colour.
    if (!service) return "ad7d4c";
    auto text = service->GetValue("cfg_directionalLight");
    return text ? *text : "ad7d4c";
}
