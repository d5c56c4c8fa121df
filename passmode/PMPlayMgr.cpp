/*
 * Drives a Pass run from waiting through playing to finished. Init resets the collaborators and
 * selects the record run; InitChallengePlay may then swap in the target and clock of a timed
 * level. Play puts the parked car on the road, Update measures its distance and feeds the driving
 * screen, and OnCarStoped pays by PlayMode before opening the result panels. GameState gates both
 * Update and the start tap, so it must change in that order. The managers and screens may be
 * absent, which is why their pointers are tested before use.
 */
#include "passmode/PMPlayMgr.h"

#include <cmath>

#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RandomLight.h"
#include "core/RemoteConfigMgr.h"
#include "core/SceneUnlockMgr.h"
#include "core/ToolManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "monetisation/GemBonusMgr.h"
#include "park/EconomyMath.h"
#include "passmode/ChallengeLvInfo.h"
#include "passmode/PMAICarMgr.h"
#include "passmode/PMBuffMgr.h"
#include "passmode/PMCamera.h"
#include "passmode/PMCarCreator.h"
#include "passmode/PMParkInfo.h"
#include "passmode/PMRoadMgr.h"
#include "passmode/PassModeCarMgr.h"
#include "passmode/UIPassModePlay.h"
#include "passmode/UIPassModeStart.h"
#include "ranking/DatabaseMgr.h"
#include "road/BuffsMgr.h"
#include "road/LevelFinish.h"
#include "road/MissionMgr.h"
#include "road/StartQTE.h"

namespace {

constexpr float kEndFlagY = 0.15f;
constexpr float kEndFlagZ = 30.0f;

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

PassModeCarMgr* CarMgr() {
    return PassModeCarMgr::Instance();
}

}  // namespace

// The links are static rather than members, so a panel can register whether or not a play manager
// exists yet.
PMPlayMgr::PanelLinks& PMPlayMgr::Panels() {
    return eng::Lazy<PanelLinks>::Get();
}

// Without a car manager the tank reads as full, so the screen does not show an empty one.
float PMPlayMgr::PlayerCarLeftOil() const {
    PassModeCarMgr* mgr = CarMgr();
    return mgr ? mgr->LeftOil() : PassModeCarMgr::kFullOil;
}

int PMPlayMgr::FinishReward() const {
    return RemoteConfigMgr::Instance().FinishRewardConfig();
}

bool PMPlayMgr::InAutoMerge() const {
    return ParkMgr && ParkMgr->InAutoMerge();
}

// With a target of 100, a run of 99.5 earns 0 stars, 100 earns 1, 110 earns 2 and 120 earns 3.
int PMPlayMgr::RecordStars(float moved, int target) {
    const float d = moved - static_cast<float>(target);
    if (d < 0) return 0;
    if (d >= 20) return 3;
    if (d >= 10) return 2;
    return 1;
}

// Of 60 seconds, 6 or more left give 3 stars, from 3 up to 6 give 2, and less gives 1. Missing the
// end gives 0 whatever time remains.
int PMPlayMgr::ChallengeStars(bool reachEnd, float left, float total) {
    if (!reachEnd) return 0;
    if (left >= 0.1f * total) return 3;
    if (left >= 0.05f * total) return 2;
    return 1;
}

// ---- scene life

void PMPlayMgr::Awake() {
    instance_ = this;
    UIManager::SetMainUI("UIPassModeStart");
}

void PMPlayMgr::Start() {
    // Init looks up other managers through their instances. The road manager sets its own in
    // Awake, so this work waits for Start.
    Init();
}

void PMPlayMgr::OnDestroy() {
    // The time scale is global and would stay at 0 after this object is gone.
    if (InSlowDownGuide) CloseSlowDownGuide();
    // Clears the link only if it still points here, so a newer play manager that has already
    // registered is kept.
    if (instance_.get() == this) instance_.reset();
}

void PMPlayMgr::OnApplicationFocus(bool focused) {
    if (!focused) CloseSlowDownGuide();
}

void PMPlayMgr::ShowEffects(bool show) {
    LevelFinish::ShowEffects(Effects, show);
}

void PMPlayMgr::Init() {
    // A guide still open when a run is given up must not keep the game paused.
    CloseSlowDownGuide();
    if (PassModeCarMgr* mgr = CarMgr()) mgr->Reset();
    if (PMAICarMgr* traffic = PMAICarMgr::Instance()) traffic->Init();
    if (PMRoadMgr* road = PMRoadMgr::Instance()) road->Init();
    if (PMBuffMgr* buffs = PMBuffMgr::Instance()) buffs->Init(true);
    for (const auto& spawner : SceneCarsMgr)
        if (spawner) spawner->Init();
    PlayerPrefsManager& prefs = Prefs();
    PlayingLv = prefs.PMPlayCurrentLv();
    GameState = ::GameState::WaitingToStart;
    PlayMode = ::PlayMode::Normal;
    // The target is the saved record with its fraction cut off: a record of 120.8 gives a target
    // of 120.
    TargetDistance = static_cast<int>(prefs.PMRecordDistance());
    ReachEnd = false;
    BreakScoreRecord = false;
    if (ParkMgr) {
        ParkMgr->ShowParkCars();
        ParkMgr->ShowAllExtraParks();
    }
    if (CreatorMgr) CreatorMgr->DestroyCars();
    if (PMCamera* camera = PMCamera::Instance()) camera->InitState();
    TotalReward = ScoreReward = DistanceReward = 0;
    MovedDistance = 0;
    StarCount = 0;
    TotalTime = PassedTime = 0;
    PlayerScore = 0;
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->TargetDistance = TargetDistance;
    if (EndFlag) {
        // The run heads towards negative x, so a target of 250 puts the flag at x = -250. It stays
        // hidden here because only challenge levels show it.
        EndFlag->transform()->SetPosition({-static_cast<float>(TargetDistance), kEndFlagY, kEndFlagZ});
        EndFlag->SetActive(false);
    }
    ShowEffects(false);
    if (RandomLight* light = RandomLight::Instance()) light->SetRemoteConfigColor();
}

void PMPlayMgr::InitChallengePlay(int lv) {
    // The row is looked up before anything is changed, so an unknown level leaves the current
    // setup whole. MovedDistance, ReachEnd and the rewards are not touched here, so Init must have
    // cleared them first.
    std::optional<ChallengeLvUnit> row = ChallengeLvInfo::Instance().GetChallengeLvInfo(lv);
    if (!row) {
        eng::Log::Warning("Pass challenge level " + std::to_string(lv) + " has no row; the record run stays");
        return;
    }
    PlayingLv = lv;
    GameState = ::GameState::WaitingToStart;
    PlayMode = ::PlayMode::BaseLv;
    if (EndFlag) EndFlag->SetActive(true);
    PassedTime = 0;
    TotalTime = row->LimitedTime_s;
    TargetDistance = static_cast<int>(row->Distance_m);
    // Only a Fuel_enable of exactly 1 passes true; a record run passes true without asking a
    // table.
    if (PMBuffMgr* buffs = PMBuffMgr::Instance()) buffs->Init(row->Fuel_enable == 1);
    if (EndFlag) EndFlag->transform()->SetPosition({-static_cast<float>(TargetDistance), kEndFlagY, kEndFlagZ});
}

// Takes back the level, mode, clock, flag and target set by InitChallengePlay, without the full
// scene reset of Init.
void PMPlayMgr::ResetToNormalPlay() {
    if (PMBuffMgr* buffs = PMBuffMgr::Instance()) buffs->Init(true);
    PlayingLv = Prefs().PMPlayCurrentLv();
    GameState = ::GameState::WaitingToStart;
    PlayMode = ::PlayMode::Normal;
    TotalTime = PassedTime = 0;
    if (EndFlag) EndFlag->SetActive(false);
    TargetDistance = static_cast<int>(Prefs().PMRecordDistance());
}

void PMPlayMgr::Play() {
    std::optional<std::string> slot = ParkMgr ? ParkMgr->GetParkedCarPark() : std::nullopt;
    if (!slot) {
        eng::Log::Info("Pass run: no car is parked on the board, so no run starts");
        return;
    }
    eng::GameObject* car = CreatorMgr ? CreatorMgr->CreateCarsToPlay(*slot) : nullptr;
    if (!car) {
        eng::Log::Info("Pass run: the car of " + *slot + " cannot drive (no creator or no road model); no run starts");
        return;
    }
    // The state changes only once a car exists, so both early returns leave the run waiting and
    // Play can be tried again.
    GameState = ::GameState::Playing;
    // ParkMgr needs no test here: a slot was found, and without a board there would be none.
    // Hiding the slot keeps the car from showing both on the board and on the road.
    ParkMgr->SetParkActive(*slot, false);
    if (PassModeCarMgr* mgr = CarMgr())
        mgr->Init(car, [] {
            // The screen is looked up when the callback runs, so one that registers after Init was
            // called can still be found.
            if (UIPassModePlay* screen = UIPlay()) screen->OnStartPlay();
        });
}

void PMPlayMgr::AutoPlay() {
    if (PMCamera* camera = PMCamera::Instance()) camera->OnStart(CameraViewType::LookAhead);
    Play();
    UIManager::ShowUI("UIPassModePlay");
}

// ---- every frame

void PMPlayMgr::Update() {
    if (GameState != ::GameState::Playing) return;
    PassModeCarMgr* mgr = CarMgr();
    const eng::Vector3 p = mgr ? mgr->PlayerCarPosition() : eng::Vector3::zero();
    // Keeps the farthest point reached, so a car pushed back from x = -120 to -118 still counts
    // 120.
    MovedDistance = std::max(MovedDistance, std::fabs(p.x));
    UIPassModePlay* screen = UIPlay();
    if (screen) screen->UpdateLeftTime(PlayerCarLeftOil());
    if (PlayMode == ::PlayMode::BaseLv) {
        // ReachEnd lets the stop, sound and effects happen once. It also freezes the clock below,
        // and the time left at that moment decides the stars.
        if (MovedDistance >= static_cast<float>(TargetDistance) && !ReachEnd) {
            ReachEnd = true;
            if (mgr) mgr->StopCar();
            MusicManager::Instance().PlayShotMusic("monsterplaysuccess", 1.0f);
            ShowEffects(true);
        }
        if (!ReachEnd) {
            if (TotalTime > PassedTime) {
                PassedTime += eng::Time::deltaTime();
            } else {
                // The last step can overshoot, for example from 59.95 to 60.05 of 60 seconds; the
                // next frame brings it back to the limit, so the time left settles at 0.
                PassedTime = TotalTime;
                if (mgr) mgr->StopCar();  // every frame, so a car that regains fuel stops again
            }
        }
        // Replaces the fuel figure sent above, so a challenge level shows its remaining seconds in
        // the same field.
        if (screen) screen->UpdateLeftTime(TotalTime - PassedTime);
    }
    // The state is tested again in case stopping the car has already ended the run during this
    // frame.
    if (screen && GameState == ::GameState::Playing) {
        screen->UpdateOilSlider(mgr ? mgr->CarOilRate() : 1.0f);
        screen->UpdateMovedDistance(static_cast<int>(MovedDistance));
        if (mgr && mgr->CarInSpeedUp())
            screen->OnSpeedUp();
        else
            screen->OnSlowDown();
        screen->UpdateBloodRate(mgr ? mgr->CarBloodRate() : 1.0f);
    }
}

// ---- scoring and tips

void PMPlayMgr::AddScore(bool nearMiss) {
    PassModeCarMgr* mgr = CarMgr();
    // Without a car manager the combo counts as 1.
    const int combo = mgr ? mgr->ComboNoCollideTimes : 1;
    const int points = PassModeCarMgr::PassPoints(nearMiss, combo);
    PlayerScore += points;
    if (UIPassModePlay* screen = UIPlay()) screen->ShowRate(nearMiss ? 1 : 0, points, combo, 0.0f);
}

// The float is ignored: the points depend on the kind of pass and the current combo.
void PMPlayMgr::OnNearlyCollide(float) {
    AddScore(true);
}

void PMPlayMgr::OnPerfectNoCollide(float) {
    AddScore(false);
}

void PMPlayMgr::OnTimeOver() {
    if (UIPassModePlay* screen = UIPlay()) screen->OnTimeOver();
}

void PMPlayMgr::OnGetTime() {
    if (UIPassModePlay* screen = UIPlay()) screen->OnGetTime();
}

void PMPlayMgr::ShowSlowDownGuide() {
    InSlowDownGuide = true;
    eng::Time::SetTimeScale(0);
    // Saved on opening rather than on closing, so the guide counts as shown even if the game quits
    // while it is open.
    Prefs().SetSlowDownGuide(1);
    if (UIPassModePlay* screen = UIPlay()) screen->SetSlowDownTipActive(true);
    MusicManager::Instance().StopSpeedUpMusic();
}

void PMPlayMgr::CloseSlowDownGuide() {
    // Without this test, a call with no guide open would set the time scale to 1 and end a pause
    // made elsewhere.
    if (!InSlowDownGuide) return;
    eng::Time::SetTimeScale(1);
    InSlowDownGuide = false;
    if (UIPassModePlay* screen = UIPlay()) screen->SetSlowDownTipActive(false);
}

void PMPlayMgr::SetSceneCarsCreateActive(bool active) {
    for (const auto& spawner : SceneCarsMgr)
        if (spawner) spawner->CreateActive = active;
}

// ---- the end of a run

void PMPlayMgr::OnCarStoped() {
    if (PlayMode == ::PlayMode::Normal)
        RecordFinish();
    else
        ChallengeFinish();
    MusicManager::Instance().PlayShotMusic("finish", 1.0f);
    // The mode is captured by value now, so a reset during the delay cannot change which result
    // panel opens.
    const bool record = PlayMode == ::PlayMode::Normal;
    eng::Tweens::DelayedCall(
        kResultDelay,
        [this, record] {
            UIManager::HideUI("UIPassModePlay");
            UIManager::ShowUI("UIFinishTop");
            UIManager::ShowUI(record ? "UIPMDistanceRecord" : "UIPMChallengePlayFinish");
            // Sent after ShowUI so that the panel can receive it. The reward and stars are read
            // through this object when the callback runs, not when the car stopped.
            MessageMgr::SendMessage("UIFinishTop",
                                    MessageKeyValue("FinishInfo", std::vector<int>{TotalReward, StarCount}));
        },
        true)
        .SetTarget(this);
}

void PMPlayMgr::RecordFinish() {
    PlayerPrefsManager& prefs = Prefs();
    GameState = ::GameState::Finished;
    SceneUnlockMgr::Instance().OnPassedGame();
    DistanceReward += LevelFinish::PayFinishReward(TotalReward);
    // Stars use the truncated target while the record test uses the exact value. With a record of
    // 100.7 and a target of 100, a run of 100.3 earns one star but sets no record.
    StarCount = RecordStars(MovedDistance, TargetDistance);
    // The old record stays in a local because the distance test further down must not compare with
    // the value just saved.
    const float record = prefs.PMRecordDistance();
    if (MovedDistance > record) {
        prefs.SetPMRecordDistance(MovedDistance);
        MissionMgr::Instance().UpdateMissionProgress(MissionType::breakRecord, 1);
    }
    // The three branches exclude each other, so the database is updated at most once a run. Any
    // star advances the saved level once, with or without a score record.
    if (PlayerScore > prefs.PMPlayerScore()) {
        // The old score must be copied before the next line overwrites it.
        PrePlayerScore = prefs.PMPlayerScore();
        prefs.SetPMPlayerScore(PlayerScore);
        prefs.SetPMBreakScoreRecordTimes(EconomyMath::Next(prefs.PMBreakScoreRecordTimes()));
        ScoreReward = kScoreRecordReward;
        BreakScoreRecord = true;
        if (StarCount > 0) prefs.SetPMPlayCurrentLv(EconomyMath::Next(prefs.PMPlayCurrentLv()));
        DatabaseMgr::Instance().UpdateHighestLevel();
    } else if (StarCount > 0) {
        prefs.SetPMPlayCurrentLv(EconomyMath::Next(prefs.PMPlayCurrentLv()));
        DatabaseMgr::Instance().UpdateHighestLevel();
    } else if (MovedDistance > record) {
        DatabaseMgr::Instance().UpdateHighestLevel();
    }
    PreGameStarCountForRoll = StarCount;
    GemBonusMgr& gems = GemBonusMgr::Instance();
    gems.SetBonusStarsCount(EconomyMath::Add(gems.BonusStarsCount(), StarCount));
    const LevelFinish::StarPay pay = LevelFinish::PayStarsAndBonus(StarCount, TotalReward);
    DistanceReward += pay.starCoins + pay.bonus;
    // Init left ScoreReward at 0, so without a score record these two lines add nothing; with one,
    // the total and the coins both gain 300.
    TotalReward += ScoreReward;
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), ScoreReward));
}

void PMPlayMgr::ChallengeFinish() {
    PlayerPrefsManager& prefs = Prefs();
    GameState = ::GameState::Finished;
    SceneUnlockMgr::Instance().OnPassedGame();
    TotalReward = kChallengeReward;
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), kChallengeReward));
    StarCount = ChallengeStars(ReachEnd, TotalTime - PassedTime, TotalTime);
    // Only a level at or beyond the saved progress advances it. Replaying level 3 with progress at
    // 7 leaves 7.
    if (StarCount > 0 && PlayingLv >= prefs.PMChallengePlayCurrentLv())
        prefs.SetPMChallengePlayCurrentLv(EconomyMath::Next(prefs.PMChallengePlayCurrentLv()));
    GemBonusMgr& gems = GemBonusMgr::Instance();
    gems.SetBonusStarsCount(EconomyMath::Add(gems.BonusStarsCount(), StarCount));
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), kChallengeStarReward * StarCount));
    // The total is assigned, not added to, and matches the coins paid in two steps above: 150 with
    // no stars, 300 with three.
    TotalReward = DistanceReward = kChallengeReward + kChallengeStarReward * StarCount;
    PMChallengePlayStarRecord::Instance().UpdateStar(PlayingLv, StarCount);
}

// ---- park pass-throughs

std::optional<std::string> PMPlayMgr::GetReleaseParkId() {
    return ParkMgr ? ParkMgr->GetReleaseParkId() : std::nullopt;
}

void PMPlayMgr::RefleshPark() {
    if (!ParkMgr) return;
    ParkMgr->RefleshParks();
    ParkMgr->RefleshExtraParks();
}

eng::Vector3 PMPlayMgr::GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) {
    return ParkMgr ? ParkMgr->GetParkUIPosition(parkId, offset) : eng::Vector3::zero();
}

eng::Vector3 PMPlayMgr::ExchangeParkCarUIPosition(const eng::Vector3& worldPos) const {
    eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(worldPos);
    return {p.x, p.y, 0};
}

void PMPlayMgr::ShowLvUpTip(int lv, const eng::Vector3& uiPos) {
    if (::UIPassModeStart* home = UIStart()) home->ShowLvUpTip(lv, uiPos);
}

void PMPlayMgr::UpdateParkCarLvTips() {
    // Both ends are needed, since the board supplies the tips and the home screen draws them.
    if (ParkMgr && UIStart()) UIStart()->UpdateParkCarLvTip(ParkMgr->GetParkCarLvTips());
}

void PMPlayMgr::AutoMergeListener() {
    if (ParkMgr) ParkMgr->AutoMergeListener();
}

void PMPlayMgr::OnTapMain() {
    if (PMCamera* camera = PMCamera::Instance()) camera->InitState();
}

// ---- the start-tap listener

void PMQTEListener::OnEnable() {
    // A gauge assigned in the scene is kept; the helper is asked only when there is none.
    if (!StartQTE)
        if (PlayEventHelper* helper = PlayEventHelper::Instance()) StartQTE = helper->GetStartQte();
    if (StartQTE) StartQTE->StartQte();
}

void PMQTEListener::OnDisable() {
    if (StartQTE) StartQTE->Hide();
}

void PMQTEListener::OnPointerDown(eng::PointerEventData&) {
    PMPlayMgr* play = PMPlayMgr::Instance();
    // Once Play has started a run the state is no longer waiting, so further taps do nothing. If
    // no car could start, the state is unchanged and the next tap tries again.
    if (!play || play->GameState != ::GameState::WaitingToStart) return;
    play->Play();
    if (StartQTE) StartQTE->Stop();
    MusicManager::Instance().PlayShotMusic("qte", 1.0f);
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PMPlayMgr>("PMPlayMgr")
        .Field("ParkMgr", &PMPlayMgr::ParkMgr)
        .Field("CreatorMgr", &PMPlayMgr::CreatorMgr)
        .Field("SceneCarsMgr", &PMPlayMgr::SceneCarsMgr)
        .Field("EndFlag", &PMPlayMgr::EndFlag)
        .Field("Effects", &PMPlayMgr::Effects);
    eng::ComponentRegistry::Type<PMQTEListener>("PMQTEListener").Field("StartQTE", &PMQTEListener::StartQTE);
}
