/*
 * Starts the game's managers in a fixed order and then drives their timers. Awake runs the startup
 * steps, Start runs the first-frame steps, which also schedule the first-run steps, and Update
 * counts play time before it runs the timer steps; all four lists go through Run. One instance
 * works at a time: a second one marks itself as a duplicate, and the mark keeps it from starting
 * or counting anything. LateUpdate watches the network, and the focus callback measures how long
 * the player was away to decide on the offline panel.
 */
#include "core/AppInit.h"

#include "core/AndroidBase.h"
#include "core/GameLogEventMgr.h"
#include "core/GameTimeMgr.h"
#include "core/LanguageMgr.h"
#include "core/NotifyManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/SceneUnlockMgr.h"
#include "core/SpritesMgr.h"
#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "monetisation/CarOfferMgr.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/DailyRewardsMgr.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/GemVideoChanceMgr.h"
#include "monetisation/JourneyPictureMgr.h"
#include "monetisation/LimitedOfferMgr.h"
#include "monetisation/LimitedShopBundle.h"
#include "monetisation/NoAdsMgr.h"
#include "monetisation/OfferABTestMgr.h"
#include "monster/MonsterBuyCarMgr.h"
#include "monster/MonsterCarFuelMgr.h"
#include "monster/MonsterCarFuelUpgradeMgr.h"
#include "monster/MonsterCarsDisplayMgr.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/MonsterLvStarManager.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterParksUnlockMgr.h"
#include "monster/SpecialEventTimeMgr.h"
#include "park/AutoMergeMgr.h"
#include "park/BoostUpgradeMgr.h"
#include "park/BuyCarMgr.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/EnergyDaysMgr.h"
#include "park/FinishRewardMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/OfflineMgr.h"
#include "park/ParksUnlockMgr.h"
#include "park/PlayerEnergyMgr.h"
#include "passmode/ChallengeLvInfo.h"
#include "platform/AnalyticsServices.h"
#include "platform/ReachabilityService.h"
#include "ranking/CountryMgr.h"
#include "ranking/DatabaseMgr.h"
#include "ranking/MySqlConnectMgr.h"
#include "road/CoolDownTimeMgr.h"
#include "road/LvStarManager.h"
#include "road/MissionMgr.h"
#include "road/TrelmChestsMgr.h"
#include "park/EconomyMath.h"

namespace {

// The one initialiser: absent until created, and again once its object is gone.
eng::Ref<AppInit> gInstance;
// Told the name of each step just before it runs; an empty function switches this off.
std::function<void(const char*)> gObserver;

constexpr float kFirstRunDelay = 1.5f;
// Both limits must be met before the offline panel opens: five minutes away and a reward of at
// least 100 coins.
constexpr int kOfflineAwaySeconds = 300;
constexpr int kOfflineMinimumCoins = 100;

}  // namespace

AppInit* AppInit::Instance() { return gInstance.get(); }

// The totals live in PlayerPrefsManager, and these accessors only pass them through. The time
// towards the next count is held in this component and goes with it.
int AppInit::RecordedSeconds() { return PlayerPrefsManager::Instance().RecordedSeconds(); }
void AppInit::SetRecordedSeconds(int value) { PlayerPrefsManager::Instance().SetRecordedSeconds(value); }
int AppInit::RecordedMinutes() { return PlayerPrefsManager::Instance().RecordedMinutes(); }
void AppInit::SetRecordedMinutes(int value) { PlayerPrefsManager::Instance().SetRecordedMinutes(value); }
int AppInit::RecordedSixSeconds() { return PlayerPrefsManager::Instance().RecordedSixSeconds(); }
void AppInit::SetRecordedSixSeconds(int value) { PlayerPrefsManager::Instance().SetRecordedSixSeconds(value); }

// Set it before the component is created to see the startup steps, since Awake runs them straight
// away.
void AppInit::SetStepObserver(std::function<void(const char*)> observer) { gObserver = std::move(observer); }

void AppInit::Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // Reported before the step runs, so a step that does not come back is still the last one
        // named. Nothing is caught here: a step that throws keeps the later ones from running.
        if (gObserver) gObserver(step.name);
        step.run();
    }
}

// When the initialiser is created. The order carries dependencies: a fuel total needs the level
// buffs, the merge state and the fuel-upgrade table of its mode loaded first; the login counting
// resets the day-bound offers before those managers start.
const std::vector<AppInit::Step>& AppInit::StartupSteps() {
    // The list is built once, and its lambdas reach for a manager only when they run, so reading
    // the list starts nothing. CarFuelMgr::UpdateFuel has to stay after LvsBuffMgr, MergeInfoMgr
    // and CarFuelUpgradeMgr, and MonsterCarFuelMgr::UpdateFuel after MonsterMergeInfoMgr and
    // MonsterCarFuelUpgradeMgr. A new step that feeds a fuel total belongs before the matching
    // update.
    static const std::vector<Step> steps = {
        {"GameAnalyticsService::Initialize", [] { GameAnalyticsService::Current()->Initialize(); }},
        {"MySqlConnectMgr::Init", [] { MySqlConnectMgr::Instance().Init(); }},
        {"Application::SetTargetFrameRate", [] { eng::Application::SetTargetFrameRate(70); }},
        {"LanguageMgr::LoadLanguage", [] { LanguageMgr::Instance().LoadLanguage(); }},
        {"SceneUnlockMgr::Init", [] { SceneUnlockMgr::Instance().Init(); }},
        {"GameTimeMgr::LoginGame", [] { GameTimeMgr::Instance().LoginGame(); }},
        {"PlayerPrefsManager::InitDayWeek", [] { PlayerPrefsManager::Instance().InitDayWeek(); }},
        {"FinishRewardMgr::LoadConfig", [] { FinishRewardMgr::Instance().LoadConfig(); }},
        {"CarsDisplayMgr::LoadConfig", [] { CarsDisplayMgr::Instance().LoadConfig(); }},
        {"CarsEquipMgr::LoadConfig", [] { CarsEquipMgr::Instance().LoadConfig(); }},
        {"LvsBuffMgr::LoadConfig", [] { LvsBuffMgr::Instance().LoadConfig(); }},
        {"MergeCarUpgradeMgr::LoadConfig", [] { MergeCarUpgradeMgr::Instance().LoadConfig(); }},
        {"MergeInfoMgr::LoadConfig", [] { MergeInfoMgr::Instance().LoadConfig(); }},
        {"BoostUpgradeMgr::LoadConfig", [] { BoostUpgradeMgr::Instance().LoadConfig(); }},
        {"CarFuelUpgradeMgr::LoadConfig", [] { CarFuelUpgradeMgr::Instance().LoadConfig(); }},
        {"CarFuelMgr::UpdateFuel", [] { CarFuelMgr::Instance().UpdateFuel(); }},
        {"AutoMergeMgr::Init", [] { AutoMergeMgr::Instance().Init(); }},
        {"LvStarManager::Init", [] { LvStarManager::Instance().Init(); }},
        {"ChallengeLvInfo::Init", [] { ChallengeLvInfo::Instance().Init(); }},
        {"SpritesMgr::Init", [] { SpritesMgr::Instance().Init(); }},
        {"MissionMgr::Init", [] { MissionMgr::Instance().Init(); }},
        {"BuyCarMgr::Init", [] { BuyCarMgr::Instance().Init(); }},
        {"GemBonusMgr::Init", [] { GemBonusMgr::Instance().Init(); }},
        {"TrelmChestsMgr::Init", [] { TrelmChestsMgr::Instance().Init(); }},
        {"JourneyPictureMgr::Init", [] { JourneyPictureMgr::Instance().Init(); }},
        {"SpecialEventTimeMgr::Init", [] { SpecialEventTimeMgr::Instance().Init(); }},
        {"MonsterCarsDisplayMgr::LoadConfig", [] { MonsterCarsDisplayMgr::Instance().LoadConfig(); }},
        {"MonsterCarsEquipMgr::LoadConfig", [] { MonsterCarsEquipMgr::Instance().LoadConfig(); }},
        {"MonsterMergeInfoMgr::LoadConfig", [] { MonsterMergeInfoMgr::Instance().LoadConfig(); }},
        {"MonsterMergeCarUpgradeMgr::LoadConfig", [] { MonsterMergeCarUpgradeMgr::Instance().LoadConfig(); }},
        {"MonsterBuyCarMgr::Init", [] { MonsterBuyCarMgr::Instance().Init(); }},
        {"MonsterChestsMgr::Init", [] { MonsterChestsMgr::Instance().Init(); }},
        {"MonsterLvStarManager::Init", [] { MonsterLvStarManager::Instance().Init(); }},
        {"PlayerEnergyMgr::Init", [] { PlayerEnergyMgr::Instance().Init(); }},
        {"MonsterCarFuelUpgradeMgr::LoadConfig", [] { MonsterCarFuelUpgradeMgr::Instance().LoadConfig(); }},
        {"MonsterCarFuelMgr::UpdateFuel", [] { MonsterCarFuelMgr::Instance().UpdateFuel(); }},
        {"DailyRewardsMgr::Init", [] { DailyRewardsMgr::Instance().Init(); }},
        {"CarOfferMgr::Init", [] { CarOfferMgr::Instance().Init(); }},
        {"NoAdsMgr::Init", [] { NoAdsMgr::Instance().Init(); }},
        {"LimitedShopBundle::ActiveBundle", [] { LimitedShopBundle::ActiveBundle(); }},
        {"CountryMgr::Init", [] { CountryMgr::Instance().Init(); }},
        {"EnergyDaysMgr::Init", [] { EnergyDaysMgr::Instance().Init(); }},
    };
    return steps;
}

// On the first frame. The country is filled in before the upload, which sends it.
const std::vector<AppInit::Step>& AppInit::FirstFrameSteps() {
    // The DelayedCall step only sets a timer: the steps after it run now, before any of
    // FirstRunSteps. They can't count on what those build later.
    static const std::vector<Step> steps = {
        {"PlayerPrefsManager::PlayerCountry",
         [] {
             auto& prefs = PlayerPrefsManager::Instance();
             // The phone is asked only while no country is stored. GetISO3Country gives empty text
             // for an unusable answer, so in that case the question comes up again on the next
             // launch.
             if (prefs.PlayerCountry().empty()) prefs.SetPlayerCountry(AndroidBase::GetISO3Country());
         }},
        {"Tweens::DelayedCall", [] { eng::Tweens::DelayedCall(kFirstRunDelay, [] { Run(FirstRunSteps()); }, true); }},
        {"NotifyManager::SetNotify", [] { NotifyManager::Instance().SetNotify(); }},
        {"DailyDealMgr::Init", [] { DailyDealMgr::Instance().Init(); }},
        {"DatabaseMgr::UpdateHighestLevel", [] { DatabaseMgr::Instance().UpdateHighestLevel(); }},
        {"GameAnalyticsService::SubscribeToAdImpressions",
         [] { GameAnalyticsService::Current()->SubscribeToAdImpressions(); }},
    };
    return steps;
}

// 1.5 s of real time after the first frame, on every launch; each builds only what is not saved.
const std::vector<AppInit::Step>& AppInit::FirstRunSteps() {
    // Reached from a timer whose callback captures nothing, so these steps must not count on the
    // AppInit object still being there. In both modes the first park is set up before the unlock
    // manager starts.
    static const std::vector<Step> steps = {
        {"MergeInfoMgr::InitFirstPark", [] { MergeInfoMgr::Instance().InitFirstPark(); }},
        {"ParksUnlockMgr::Init", [] { ParksUnlockMgr::Instance().Init(); }},
        {"CarCollectionMgr::Init", [] { CarCollectionMgr::Instance().Init(); }},
        {"MonsterMergeInfoMgr::InitFirstPark", [] { MonsterMergeInfoMgr::Instance().InitFirstPark(); }},
        {"MonsterParksUnlockMgr::Init", [] { MonsterParksUnlockMgr::Instance().Init(); }},
    };
    return steps;
}

// Every frame after the play-time counters.
const std::vector<AppInit::Step>& AppInit::TimerSteps() {
    // No step is handed the frame time, so each manager has to work out for itself how much time
    // has passed. The list is skipped on the first Update, which returns early.
    static const std::vector<Step> steps = {
        {"ParksUnlockMgr::UpdateTime", [] { ParksUnlockMgr::Instance().UpdateTime(); }},
        {"MonsterParksUnlockMgr::UpdateTime", [] { MonsterParksUnlockMgr::Instance().UpdateTime(); }},
        {"AutoMergeMgr::UpdateMergeInfo", [] { AutoMergeMgr::Instance().UpdateMergeInfo(); }},
        {"GemVideoChanceMgr::RefleshTime", [] { GemVideoChanceMgr::Instance().RefleshTime(); }},
        {"GemBonusMgr::Update", [] { GemBonusMgr::Instance().Update(); }},
        {"SpecialEventTimeMgr::UpdateTime", [] { SpecialEventTimeMgr::Instance().UpdateTime(); }},
        {"PlayerEnergyMgr::Update", [] { PlayerEnergyMgr::Instance().Update(); }},
        {"CarOfferMgr::Update", [] { CarOfferMgr::Instance().Update(); }},
        {"BuyCarMgr::Update", [] { BuyCarMgr::Instance().Update(); }},
        {"MonsterBuyCarMgr::Update", [] { MonsterBuyCarMgr::Instance().Update(); }},
        {"DailyDealMgr::Update", [] { DailyDealMgr::Instance().Update(); }},
        {"LimitedOfferMgr::Update", [] { LimitedOfferMgr::Instance().Update(); }},
        {"NoAdsMgr::Update", [] { NoAdsMgr::Instance().Update(); }},
        {"EnergyDaysMgr::Update", [] { EnergyDaysMgr::Instance().Update(); }},
        {"CoolDownTimeMgr::Update", [] { CoolDownTimeMgr::Instance().Update(); }},
        {"OfferABTestMgr::Update", [] { OfferABTestMgr::Instance().Update(); }},
    };
    return steps;
}

void AppInit::Awake() {
    // A second initialiser in one launch would count the login and start every manager again.
    if (gInstance) {
        // The object may still get callbacks before it is gone, so Start, Update, LateUpdate and
        // the focus callback test this mark.
        duplicate_ = true;
        eng::Log::Warning("a second AppInit was created in this launch; it removes itself");
        eng::Destroy(gameObject());
        return;
    }
    // Set before the steps run, so a step that asks for Instance() finds this object, and a second
    // AppInit created meanwhile is recognised as one.
    gInstance = this;
    // The timers and play-time counters have to go on through scene changes.
    eng::DontDestroyOnLoad(gameObject());
    Run(StartupSteps());
}

void AppInit::OnDestroy() {
    // A duplicate gets here too when it is destroyed; without the test it would clear the
    // reference to the working instance.
    if (gInstance.get() == this) gInstance.reset();
}

void AppInit::Start() {
    if (!duplicate_) Run(FirstFrameSteps());
}

void AppInit::Update() {
    if (duplicate_) return;
    // The first Update only sets the mark. Its frame time, which can include the loading done in
    // Awake, is not counted as play time, and the timers begin with the second Update.
    if (FirstFrame == 0) {
        FirstFrame = 1;
        return;
    }
    float dt = eng::Time::deltaTime();
    GamePassedSeconds += dt;
    // At most one count is added per frame, and the next starts from 0. With frames of 0.4 s, a
    // count comes on the third frame, at 1.2 s.
    if (GamePassedSeconds >= 1.0f) {
        GamePassedSeconds = 0;
        SetRecordedSeconds(EconomyMath::Next(RecordedSeconds()));
    }
    GamePassedTime += dt;
    if (GamePassedTime >= 60.0f) {
        GamePassedTime = 0;
        // Stored before it is reported, so the log gets the total with this minute in it: from 4
        // recorded minutes it sends 5.
        SetRecordedMinutes(RecordedMinutes() + 1);
        GameLogEventMgr::Instance().PlayerPlayedTime(RecordedMinutes());
    }
    PassedTimeForSixSecond += dt;
    if (PassedTimeForSixSecond >= 6.0f) {
        PassedTimeForSixSecond = 0;
        // Counts blocks of six seconds, not seconds, with an accumulator of its own: a minute of
        // play adds about ten.
        SetRecordedSixSeconds(RecordedSixSeconds() + 1);
        GameLogEventMgr::Instance().PlayTimeBaseSixSecond(RecordedSixSeconds());
    }
    Run(TimerSteps());
}

void AppInit::LateUpdate() {
    // The no-network panel is held back until gameEntered_ is set, however long the connection has
    // been missing.
    if (duplicate_ || !gameEntered_) return;
    if (ReachabilityService::Reachable()) return;
    // This runs every frame, so the test keeps the panel from being opened again while it is up.
    // If it is closed while the network is still missing, the next frame brings it back.
    if (UIManager::IsUIActiveByTag(UITagType::UINoNetwork)) return;
    UIManager::ShowUI(UITagType::UINoNetwork);
}

void AppInit::OnApplicationFocus(bool focused) {
    if (duplicate_) return;
    if (!focused) {
        // Holds a value only while the game is out of focus; an empty one means there is no
        // absence to measure.
        LostFocusTime = GameTime();
        // Saved now because a phone may end an app in the background without calling it again.
        NoAdsMgr::Instance().SaveNow();
        // Asks first whether the manager exists, so that losing focus does not create it just to
        // save it.
        if (eng::Lazy<GameLimitedTimeOfferMgr>::Exists()) GameLimitedTimeOfferMgr::Instance().SaveNow();
        return;
    }
    // Focus can be reported without having been lost before, for instance at launch.
    if (!LostFocusTime) return;
    // The cast drops any fraction, so 299.9 s would count as 299 and fall short of the limit.
    auto away = static_cast<long long>(GameTime().GetTimeSpaceSecond(*LostFocusTime));
    // The reward is asked for last, only after a long enough absence and with the panel not
    // already up. After 300 s away, 99 coins show nothing and 100 open the panel.
    if (away >= kOfflineAwaySeconds && !UIManager::IsUIActiveByTag(UITagType::UIGameOffline) &&
        OfflineMgr::Instance().GetOfflineReward() >= kOfflineMinimumCoins)
        UIManager::ShowUI(UITagType::UIGameOffline);
    // Cleared whether or not the panel was shown, so each absence is judged once.
    LostFocusTime.reset();
}

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(AppInit)
