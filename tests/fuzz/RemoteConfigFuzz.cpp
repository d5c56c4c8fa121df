// Fuzz target: the remote settings file as a fetch reads it, then every remote setting the game
// reads, through the same service and checks the game uses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Log.h"
#include "platform/LocalRemoteConfigService.h"

namespace {
// Made once in LLVMFuzzerInitialize and used again for every input, so whatever the service keeps
// from one input is still there for the next.
std::shared_ptr<LocalRemoteConfigService> gService;
// A global because the exit handler has no captures and must reach the path. It is built before
// that handler is registered, so it is destroyed only after the handler has run.
std::string gFile;

// The getters as member pointers, so one loop can call them all. Nothing fills the table by
// itself: a new int setting is read here only once it is added. Each entry must be a const getter
// with no arguments that returns int; other return types go in the tables below.
constexpr int (RemoteConfigMgr::*const kIntSettings[])() const = {
    &RemoteConfigMgr::ShowBannerRemoteConfig,
    &RemoteConfigMgr::ShowPopAdRemoteConfig,
    &RemoteConfigMgr::ShowRewardAdRemoteConfig,
    &RemoteConfigMgr::ShowOpenAdRemoteConfig,
    &RemoteConfigMgr::PopAdSpace,
    &RemoteConfigMgr::RewardAdReduceTime,
    &RemoteConfigMgr::Cfg_1stPop_Interrupt,
    &RemoteConfigMgr::cfg_1stPop_interrupt_enableMaxCar,
    &RemoteConfigMgr::cfg_open_on_mn,
    &RemoteConfigMgr::cfg_popTime_failMax_s,
    &RemoteConfigMgr::ads_popTime_inLevel_s,
    &RemoteConfigMgr::cfg_1stLoginEvent_after_popR,
    &RemoteConfigMgr::CrossPromationEnable,
    &RemoteConfigMgr::FinishRewardConfig,
    &RemoteConfigMgr::BreakRecordRewardConfig,
    &RemoteConfigMgr::OneStarAwardConfig,
    &RemoteConfigMgr::AutoMergeStartLv,
    &RemoteConfigMgr::MergeTimeByVideo,
    &RemoteConfigMgr::AutoMergeGemCost,
    &RemoteConfigMgr::cfg_autoMerge_v4_2ndFreeTime_enable,
    &RemoteConfigMgr::InitParkingPlace,
    &RemoteConfigMgr::LuckyUpgradeEnable,
    &RemoteConfigMgr::LuckyUpgradeMaxLv,
    &RemoteConfigMgr::GuideFirstShow,
    &RemoteConfigMgr::PrivacyEnable,
    &RemoteConfigMgr::cfg_mergeGuide_enable,
    &RemoteConfigMgr::cfg_carMarket_byCoinsLevel,
    &RemoteConfigMgr::cfg_market_enable_carLv,
    &RemoteConfigMgr::cfg_dlight_show,
    &RemoteConfigMgr::Cfg_Energy_Max,
    &RemoteConfigMgr::Cfg_Energy_RecoverTime,
    &RemoteConfigMgr::cfg_chestGem_min,
    &RemoteConfigMgr::cfg_chestGem_max,
    &RemoteConfigMgr::cfg_monster_startHours,
    &RemoteConfigMgr::cfg_monster_endDays,
    &RemoteConfigMgr::cfg_monster_unlockLevel,
    &RemoteConfigMgr::cfg_event_recoverHours_min,
    &RemoteConfigMgr::cfg_event_recoverHours_max,
    &RemoteConfigMgr::NotifyEnable,
    &RemoteConfigMgr::NotifyTime,
    &RemoteConfigMgr::cfg_bgm_id,
    &RemoteConfigMgr::cfg_lto_triggerTime_s,
    &RemoteConfigMgr::cfg_lto_recoverTime_h1,
    &RemoteConfigMgr::cfg_lto_recoverTime_h2,
    &RemoteConfigMgr::cfg_lto_enableTime_mn,
    &RemoteConfigMgr::cfg_dailyDeal_enable_mn,
    &RemoteConfigMgr::cfg_noAds_sale_time_s,
    &RemoteConfigMgr::cfg_noAds349_nextTime_s,
    &RemoteConfigMgr::cfg_nextTime_min_m,
    &RemoteConfigMgr::cfg_nextTime_max_m,
    &RemoteConfigMgr::cfg_nextTime_upgrade_m,
    &RemoteConfigMgr::cfg_nextTime_maxZone,
    &RemoteConfigMgr::cfg_nextTime_eachZone,
    &RemoteConfigMgr::cfg_coins_perCar_init,
    &RemoteConfigMgr::cfg_coins_perCar_init_offline,
    &RemoteConfigMgr::cfg_offline_timeBasic_mn,
    &RemoteConfigMgr::cfg_cooldown_time_s,
    &RemoteConfigMgr::cfg_cooldown_trigger_cars,
};
// Kept apart from the ints because a member pointer's type includes its return type, and one array
// holds one type.
constexpr float (RemoteConfigMgr::*const kFloatSettings[])() const = {
    &RemoteConfigMgr::ads_1stPopTime_mn,
    &RemoteConfigMgr::cfg_banner_enable_mn,
    &RemoteConfigMgr::AutoMergeFreeTime,
    &RemoteConfigMgr::AutoMergeVideoTime,
    &RemoteConfigMgr::cfg_autoMerge_v4_2ndFreeTime_mn,
    &RemoteConfigMgr::AutoMergeFreeRefleshTime,
    &RemoteConfigMgr::LuckyUpgradeSpace,
    &RemoteConfigMgr::cfg_upgrade_buff,
    &RemoteConfigMgr::OilBuff,
    &RemoteConfigMgr::BoostBuff,
    &RemoteConfigMgr::BoostBuffTime,
    &RemoteConfigMgr::BuffMoveSpeed,
    &RemoteConfigMgr::BuffEnable,
    &RemoteConfigMgr::BoostBuffRate,
    &RemoteConfigMgr::cfg_createCar_minTime_s,
    &RemoteConfigMgr::cfg_createCar_maxTime_s,
    &RemoteConfigMgr::cfg_fuel_A,
    &RemoteConfigMgr::cfg_fuel_B,
    &RemoteConfigMgr::cfg_coins_perCar_up,
    &RemoteConfigMgr::cfg_offlineTime_perCar_up,
};
constexpr bool (RemoteConfigMgr::*const kBoolSettings[])() const = {
    &RemoteConfigMgr::AutoMergeEnable,
    &RemoteConfigMgr::cfg_salePop_4in1_enable,
    &RemoteConfigMgr::cfg_cooldown_enable,
};
}  // namespace

// Runs once, before the first input. It quiets the log, picks the file and installs the service,
// so the per-input function has only the file's contents to change.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    // The process id keeps fuzzers running side by side from writing over each other's file:
    // process 4321 uses carlot-fuzz-remote-4321.json.
    gFile = (std::filesystem::temp_directory_path() / ("carlot-fuzz-remote-" + std::to_string(getpid()) + ".json"))
                .string();
    gService = std::make_shared<LocalRemoteConfigService>();
    // The path is set before the service is installed, so it has its source by the time anything
    // can reach it through RemoteConfigService.
    gService->SetSourceFile(gFile);
    RemoteConfigService::Install(gService);
    // The error_code form of remove does not throw, which matters in an exit handler; if no input
    // was ever run there is no file, and that is no error.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(gFile, ignored);
    });
    return 0;
}

// Writes the input as the settings file, fetches it and reads the settings. Nothing is compared
// with an expected value: an input fails by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the fetch opens the file. Truncating matters too: a 50-byte input after a 200-byte one must
    // not keep the old tail. An input of size 0 leaves an empty file.
    std::ofstream(gFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    gService->Fetch(0, {});
    gService->FetchAndActivate();
    // Waits before reading, and before the next input rewrites the file, so that one input's work
    // does not run into another's.
    gService->WaitIdle();
    const RemoteConfigMgr& settings = RemoteConfigMgr::Instance();
    // The values are thrown away; calling the getters is the point, since that runs their own
    // handling of whatever the file held.
    for (auto read : kIntSettings) (settings.*read)();
    for (auto read : kFloatSettings) (settings.*read)();
    for (auto read : kBoolSettings) (settings.*read)();
    // Called by name because it is in none of the three tables.
    settings.LightColorStr();
    return 0;
}
