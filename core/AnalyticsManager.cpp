/*
 * Brings up the remote settings and analytics as a chain of asynchronous steps. Start asks for the
 * dependency check, its answer runs OnDependencies, and that sets the defaults, begins the fetch,
 * turns collection on and logs the login. The end of the fetch is posted to the main thread, where
 * it is logged, flagged and, on success, activated. The manager owns the Core and the callbacks
 * hold it weakly, so answers that come after the manager is gone are dropped. The two flags are
 * file-level, so they can be read without a manager at hand.
 */
#include "core/AnalyticsManager.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Singleton.h"

namespace {
// Both flags are atomic because they can be read on another thread than the one that raises them:
// this one goes up on the service's thread, the next on the main thread.
std::atomic<bool> gFirebaseInitialized{false};
std::atomic<bool> gFirebaseRetchToTheEnd{false};

// Written with a trailing f where the setting is registered as a float, so that the service keeps
// 2.0 as "2" and 0.05 as "0.05".
RemoteDefaults BuildDefaults() {
    using S = std::string;
    // The C++ type of each value is part of its entry: int64_t for whole numbers, float with the
    // f, double without it, and S for text. Dropping a cast or a suffix changes the type that gets
    // registered. Widened to double, 0.05f becomes 0.0500000007, which is why a float has to stay
    // a float.
    return {
        {"cfg_ads_banner_enable", int64_t{1}},
        {"cfg_ads_pop_enable", int64_t{1}},
        {"cfg_ads_rewarded_enable", int64_t{1}},
        {"cfg_ads_open_enable", int64_t{1}},
        {"cfg_award_finish", int64_t{700}},
        {"cfg_award_break", int64_t{500}},
        {"cfg_starsAward", int64_t{100}},
        {"cfg_ads_pop_intervalTime", int64_t{25}},
        {"cfg_ads_rewarded_reducedTime", int64_t{25}},
        {"cfg_autoMerge_enable", int64_t{0}},
        {"cfg_autoMerge_startLevel", int64_t{1}},
        {"cfg_initParkingPlace", int64_t{16}},
        {"cfg_crossPro_enable", int64_t{1}},
        {"cfg_buff_addFuel", int64_t{15}},
        {"cfg_buff_boost", int64_t{30}},
        {"cfg_buff_boostTime", 2.0f},
        {"cfg_buff_moveSpeed", 0.05f},
        {"cfg_randomBuff_enable", int64_t{1}},
        {"cfg_buff_boostRate", int64_t{0}},
        {"cfg_autoMerge_addTime", int64_t{5}},
        {"cfg_autoMerge_gemCost", int64_t{20}},
        {"cfg_luckyChance_enable", int64_t{1}},
        {"cfg_luckyChance_triggerTime", int64_t{60}},
        {"cfg_upgrade_maxLv", int64_t{9}},
        {"cfg_1stGuid_merge", int64_t{0}},
        {"cfg_directionalLight", S("ad7d4c")},
        {"cfg_privacy_enable", int64_t{0}},
        {"cfg_autoMergeV3_freeTime", 15.0f},
        {"cfg_autoMergeV3_adsTime", 5.0f},
        {"cfg_autoMergeV3_freeCD", 180.0f},
        {"cfg_1stPop_interrupt", int64_t{2}},
        {"cfg_1stPop_interrupt_enableMaxCar", int64_t{2}},
        {"cfg_maxEnergy", int64_t{30}},
        {"cfg_energy_recoverTime", int64_t{1}},
        {"cfg_chestGem_min", int64_t{1}},
        {"cfg_chestGem_max", int64_t{5}},
        {"cfg_monster_startHours", int64_t{48}},
        {"cfg_monster_endDays", int64_t{3}},
        {"cfg_noti_enable", int64_t{1}},
        {"cfg_noti_time", int64_t{20}},
        {"cfg_monster_unlockLevel", int64_t{13}},
        {"cfg_event_recoverHours_min", int64_t{24}},
        {"cfg_event_recoverHours_max", int64_t{48}},
        {"cfg_carMarket_byCoinsLevel", int64_t{0}},
        {"cfg_lto_triggerTime_s", int64_t{90}},
        {"cfg_lto_recoverTime_h1", int64_t{24}},
        {"cfg_lto_recoverTime_h2", int64_t{48}},
        {"ads_1stPopTime_mn", 1.0f},
        {"cfg_fuel_A", int64_t{100}},
        {"cfg_fuel_B", int64_t{50}},
        {"cfg_nextTime_min_m", int64_t{788}},
        {"cfg_nextTime_max_m", int64_t{759}},
        {"cfg_nextTime_upgrade_m", int64_t{56}},
        {"cfg_nextTime_maxZone", int64_t{4}},
        {"cfg_nextTime_eachZone", int64_t{5}},
        {"cfg_dailyDeal_enable_mn", int64_t{2}},
        {"cfg_dlight_show", int64_t{1}},
        {"cfg_banner_enable_mn", 0.1},
        {"cfg_open_on_mn", int64_t{2}},
        {"cfg_lto_enableTime_mn", int64_t{2}},
        {"cfg_bgm_id", int64_t{1}},
        {"cfg_autoMerge_v4_2ndFreeTime_enable", int64_t{1}},
        {"cfg_autoMerge_v4_2ndFreeTime_mn", 3.0f},
        {"cfg_autoMerge_v4_2ndFreeTime_coldTime_mn", 180.0f},
        {"cfg_mergeGuide_enable", int64_t{0}},
        {"cfg_popTime_failMax_s", int64_t{25}},
        {"cfg_createCar_minTime_s", 3.0f},
        {"cfg_createCar_maxTime_s", 4.0f},
        {"cfg_1stLoginEvent_after_popR", int64_t{1}},
        {"cfg_market_enable_carLv", int64_t{9}},
        {"cfg_noAds_sale_time_s", int64_t{120}},
        {"ads_popTime_inLevel_s", 60.0f},
        {"cfg_coins_perCar_init", int64_t{5}},
        {"cfg_coins_perCar_up", 0.1f},
        {"cfg_coins_perCar_init_offline", int64_t{1}},
        {"cfg_noAds349_nextTime_s", int64_t{170}},
        {"cfg_upgrade_buff", 0.05f},
        {"cfg_cooldown_enable", int64_t{1}},
        {"cfg_cooldown_time_s", int64_t{60}},
        {"cfg_cooldown_trigger_cars", int64_t{60}},
        {"cfg_salePop_4in1_enable", int64_t{1}},
        {"cfg_offlineTime_perCar_up", 0.1f},
        {"cfg_offline_timeBasic_mn", int64_t{30}},
    };
}
}  // namespace

// What the service's completions touch; they hold it only while they run.
struct AnalyticsManager::Core : std::enable_shared_from_this<Core> {
    std::shared_ptr<RemoteConfigService> service;
    // Reads UnavailableOther until the service answers, so a caller can't tell "no answer yet"
    // from that status. Atomic because it is written on the service's thread while the getter may
    // run on another.
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};

    // Service thread from here on, until the fetch completes.
    void OnDependencies(DependencyStatus status) {
        // Stored before the test, so a failed status can be read through dependencyStatus() too.
        dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            eng::Log::Error("Could not resolve all remote configuration dependencies: " +
                            std::string(DependencyStatusName(status)));
            // Nothing is fetched on this path and neither flag goes up, so code that waits for the
            // end of the fetch must allow for it not coming.
            return;
        }
        // The fetch is only begun here, not awaited, so FirebaseInitialized can be true while the
        // fetch still runs. The login comes last because collection has to be on before it is
        // logged.
        InitializeRemoteConfigFirebase();
        InitializeAnalysisFirebase();
        AnalyticsLogin();
    }

    void InitializeRemoteConfigFirebase() {
        // Set before the fetch is begun, so each setting has a value even if nothing arrives.
        service->SetDefaults(AnalyticsManager::RegisteredDefaults());
        FetchDataAsync();
    }

    void FetchDataAsync() {
        eng::Log::Info("FetchData........");
        // weak_from_this gives a usable pointer only when a shared_ptr already owns this Core,
        // which make_shared in the manager's constructor sees to. On a Core made any other way it
        // would be empty and the result would be dropped.
        std::weak_ptr<Core> weak = weak_from_this();
        service->Fetch(0.0, [weak](FetchOutcome outcome) {
            // The pointer is locked inside the posted task, not before posting, so a manager
            // destroyed while the task waits in the queue is noticed.
            eng::MainThread::Post([weak, outcome] {
                if (auto self = weak.lock()) self->FetchComplete(outcome);
            });
        });
    }

    void InitializeAnalysisFirebase() {
        service->SetAnalyticsCollectionEnabled(true);
        gFirebaseInitialized = true;
    }

    void AnalyticsLogin() { service->LogLoginEvent(); }

    // Main thread.
    void FetchComplete(FetchOutcome outcome) {
        // Comes before the success test, so the end is flagged for a cancelled or failed fetch as
        // well. The flag therefore says nothing about whether fetched values are active.
        FetchResult(outcome);
        // The service's own status decides, not the outcome handed in: a fetch can end as
        // Completed and still not be activated.
        if (service->GetLastFetchStatus() != LastFetchStatus::Success) return;
        service->FetchAndActivate();
    }

    void FetchResult(FetchOutcome outcome) {
        switch (outcome) {
            case FetchOutcome::Cancelled:
                eng::Log::Info("RetchCanceled");
                break;
            case FetchOutcome::Faulted:
                eng::Log::Info("RetchFailed");
                break;
            case FetchOutcome::Completed:
                eng::Log::Info("RetchCompleted");
                break;
        }
        gFirebaseRetchToTheEnd = true;
    }
};

// The Core exists from construction on, so dependencyStatus() can be called before Start.
AnalyticsManager::AnalyticsManager() : core_(std::make_shared<Core>()) {}

void AnalyticsManager::Start() {
    // The flags belong to this launch: a new game starts with both down.
    eng::Singletons::Register([] {
        gFirebaseInitialized = false;
        gFirebaseRetchToTheEnd = false;
    });
    // Assigned before the check begins, because the answer may come on another thread at once and
    // goes straight to this pointer.
    core_->service = RemoteConfigService::Current();
    // A completion that arrives after this object is gone finds nothing to do.
    std::weak_ptr<Core> weak = core_;
    core_->service->CheckAndFixDependencies([weak](DependencyStatus status) {
        // The locked pointer keeps the Core alive until OnDependencies returns, even if the
        // manager is destroyed meanwhile.
        if (auto core = weak.lock()) core->OnDependencies(status);
    });
}

DependencyStatus AnalyticsManager::dependencyStatus() const {
    return core_->dependencyStatus;
}

bool AnalyticsManager::FirebaseInitialized() {
    return gFirebaseInitialized;
}

bool AnalyticsManager::FirebaseRetchToTheEnd() {
    return gFirebaseRetchToTheEnd;
}

const RemoteDefaults& AnalyticsManager::RegisteredDefaults() {
    // Built on the first call. The language lets only one thread build a function static, which
    // matters because OnDependencies asks for it on the service's thread.
    static const RemoteDefaults defaults = BuildDefaults();
    return defaults;
}

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(AnalyticsManager)
