/*
 * Runs a level of the main scene from waiting to playing to finished. Init clears the last run and
 * prepares the record mode, InitChallengePlay switches to a numbered level with a fixed target,
 * and Play creates the cars. Update then follows MovedDistance and settles the run, through
 * LevelFinish for a numbered level or UpdateRecordRun otherwise, before the result panel opens
 * after a delay. Both settling methods add to the saved preferences, so they must run one time per
 * run. Scene parts reached by a nullable pointer are skipped when absent.
 */
#include "road/PlayManager.h"

#include <cmath>

#include "core/FirebaseEventMgr.h"
#include "core/GameLogEventMgr.h"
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
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "monetisation/GameKeyMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/JourneyPictureMgr.h"
#include "park/AutoMergeStartBtn.h"
#include "park/CarFuelMgr.h"
#include "park/UIStart.h"
#include "ranking/DatabaseMgr.h"
#include "road/BrokenCarsMgr.h"
#include "road/BuffsMgr.h"
#include "road/CameraFollow.h"
#include "road/CarBoostMgr.h"
#include "road/ChallengePlayStarRecord.h"
#include "road/LevelFinish.h"
#include "road/LvStarManager.h"
#include "road/MissionMgr.h"
#include "road/PlayerCarsManager.h"
#include "road/RoadManager.h"
#include "road/TrelmChestsMgr.h"
#include "road/UIGamePlay.h"
#include "park/EconomyMath.h"

namespace {

constexpr float kFinishWindowSeconds = 1.0f;
constexpr float kWinPanelDelay = 1.0f;
constexpr float kLosePanelDelay = 2.0f;

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

}  // namespace

PlayManager::PanelLinks& PlayManager::Panels() {
    return eng::Lazy<PanelLinks>::Get();
}

int PlayManager::FinishReward() const {
    return RemoteConfigMgr::Instance().FinishRewardConfig();
}

float PlayManager::MovedRateToTarget() const {
    // Without a target the share is 0, which avoids a division by zero; 150 moved of 200 gives
    // 0.75.
    return TargetDistance > 0 ? MovedDistance / static_cast<float>(TargetDistance) : 0.0f;
}

bool PlayManager::EnableRoll() const {
    // At least 3 unspent stars are needed: 10 earned and 7 used allow a roll, 10 and 8 do not.
    return Prefs().PlayerGetedTotalStars() - Prefs().PlayerUsedStarsForRoll() > 2;
}

// ---- scene life

void PlayManager::Awake() {
    instance_ = this;
    UIManager::SetMainUI("UIPlay");
    AutoMergeStartBtn::Init();
    PlayerPrefsManager& prefs = Prefs();
    // The two tests bring both level counters to the higher one: 5 and 7 become 7 and 7, whichever
    // was behind.
    if (prefs.ChallengePlayCurrentLv() < prefs.CurrentLevel())
        prefs.SetChallengePlayCurrentLv(prefs.CurrentLevel());
    if (prefs.CurrentLevel() < prefs.ChallengePlayCurrentLv())
        prefs.SetCurrentLevel(prefs.ChallengePlayCurrentLv());
    // Done in Awake, so that CreatorMgr is set before Start calls Init, which uses it.
    if (!CreatorMgr) LoadRoadRoot();
}

void PlayManager::LoadRoadRoot() {
    // A scene that does not lay out the road itself gets the road's own objects.
    eng::GameObject* creators = LevelFinish::LayOutRoad(kRoadRoot, EndFlag, Effects);
    if (creators) CreatorMgr = creators->GetComponent<PlayerCarCreatorManager>();
    if (creators && !CreatorMgr) eng::Log::Error(std::string(kRoadRoot) + " has no PlayerCarCreatorManager");
}

void PlayManager::Start() {
    Init();
    LevelFinish::InstallBoostActions<PlayManager>();
}

void PlayManager::OnDestroy() {
    // Only the registered controller clears the link, so an older one destroyed late does not wipe
    // out its successor's.
    if (instance_.get() == this) instance_.reset();
}

// ---- run control

void PlayManager::ShowEndFlag(bool show) {
    if (EndFlag) EndFlag->SetActive(show);
}

void PlayManager::Init() {
    PlayingLv = Prefs().CurrentLevel();
    PlayMode = ::PlayMode::Normal;
    GameState = ::GameState::WaitingToStart;
    if (BrokenCarsMgr* broken = BrokenCarsMgr::Instance()) broken->Init();
    if (RandomLight* light = RandomLight::Instance()) light->SetRemoteConfigColor();
    if (ParkMgr) {
        ParkMgr->ShowParks(true);
        ParkMgr->ShowLot(true);
    }
    if (CreatorMgr) CreatorMgr->DestroyCars();
    PlayerCarsManager::Instance().Init();
    if (CarBoostMgr* gauge = CarBoostMgr::Instance()) gauge->Init(CarFuelMgr::Instance().GameFuel());
    if (CameraFollow* camera = CameraFollow::Instance()) camera->Init();
    MovedDistance = 0;
    TotalReward = 0;
    StarAward = 0;
    RecordDistance = Prefs().RecordDistance();
    // The target drops the fraction, so a record of 152.7 gives 152, while RecordDistance keeps
    // the exact value for the comparison in OnGameFinished.
    TargetDistance = static_cast<int>(RecordDistance);
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->TargetDistance = TargetDistance;
    if (GameRoad::RoadManager* road = GameRoad::RoadManager::Instance()) road->Init(nullptr);
    if (GameKeyMgr* key = GameKeyMgr::Instance()) key->SetKeyPosition();
    if (::UIStart* home = UIStart()) home->Init();
    ChallengeCompleted = false;
    ShowEndFlag(false);
    LevelFinish::ShowEffects(Effects, false);
}

void PlayManager::InitChallengePlay(int lv) {
    PlayingLv = lv;
    PlayMode = ::PlayMode::BaseLv;
    GameState = ::GameState::WaitingToStart;
    ReachEndCarCount = 0;
    StarCount = 0;
    ShowEndFlag(true);
    ChallengeCompleted = false;
    TargetDistance = LvStarManager::Instance().GetLvTarget(lv);
    // The target is used directly as the flag's z, so a target of 300 stands the flag at z 300.
    if (EndFlag) EndFlag->transform()->SetPosition({0, 0.15f, static_cast<float>(TargetDistance)});
}

void PlayManager::ResetToNormalPlay() {
    PlayingLv = Prefs().CurrentLevel();
    PlayMode = ::PlayMode::Normal;
    GameState = ::GameState::WaitingToStart;
    ShowEndFlag(false);
}

void PlayManager::Play() {
    // The state and the cars change in the same call, so Update does not find a running game whose
    // cars have not been asked for yet.
    GameState = ::GameState::Playing;
    // A level tapped again while the gauge waited opens the camera choice over it once more; the
    // run the gauge starts has no use for it, and left open it would come back over the result.
    UIManager::HideUI(UITagType::UISelectView);
    if (ParkMgr) {
        ParkMgr->HideParkCars(true);
        ParkMgr->ShowLot(false);
    }
    if (CreatorMgr) CreatorMgr->CreateCarsToPlay();
    if (::UIGamePlay* screen = UIGamePlay()) screen->OnPlay();
    if (CameraFollow* camera = CameraFollow::Instance()) camera->OnPlay();
    GameLogEventMgr::Instance().StartGame(Prefs().CurrentLevel());
}

void PlayManager::OnTapTrelmRoad() {
    if (CameraFollow* camera = CameraFollow::Instance()) camera->Init();
}

void PlayManager::OnStartBoost() {
    PlayerCarsManager::Instance().StartBoost();
}

void PlayManager::OnEndBoost() {
    PlayerCarsManager::Instance().EndBoost();
}

// ---- every frame

void PlayManager::Update() {
    if (LevelFinish::TrackDistance(MovedDistance) && TargetDistance > 0) {
        // A record run before the week's first record has no target: no progress to save then.
        float progress = MovedDistance / static_cast<float>(TargetDistance);
        // Saved progress only rises here: after 0.6, a run reaching 0.4 leaves it alone.
        // OnChallengePlayFinished sets it back to 0 when the player moves up a level.
        if (Prefs().GameLvProgress() < progress) Prefs().SetGameLvProgress(progress);
    }
    if (PlayMode == ::PlayMode::BaseLv) {
        LevelFinish::Run run{GameState,        MovedDistance,      TargetDistance,
                             ReachEndCarCount, ChallengeCompleted, ChallengeFinishTimeClock};
        LevelFinish::Rules rules;
        rules.windowSeconds = kFinishWindowSeconds;
        rules.effects = &Effects;
        rules.owner = this;
        rules.onWindowClosed = [this] { OnChallengeWindowClosed(); };
        rules.onLost = [this] { OnChallengeLost(); };
        LevelFinish::Step(run, rules);
    } else {
        UpdateRecordRun();
    }
    if (ParkMgr) ParkMgr->UpdateParksCoin();
}

void PlayManager::OnChallengeWindowClosed() {
    ChallengeCompleted = MovedDistance >= static_cast<float>(TargetDistance);
    OnChallengePlayFinished();
    LevelFinish::ShowResultLater(kWinPanelDelay, "UIGamePlay", "UIGameFinish", this);
}

void PlayManager::OnChallengeLost() {
    OnChallengePlayFinished();
    LevelFinish::ShowResultLater(kLosePanelDelay, "UIGamePlay", "UIGameFailed", this);
}

void PlayManager::UpdateRecordRun() {
    if (GameState != ::GameState::Playing || !PlayerCarsManager::Instance().AllCarsStoped()) return;
    // Set before anything else, so the test above fails from the next frame on and the run is
    // settled and paid only once.
    GameState = ::GameState::Finished;
    OnGameFinished();
    MusicManager::Instance().PlayShotMusic("finish");
    // The callback reads TotalReward and StarCount when it fires, 2 seconds later, not now, so
    // both must stay as OnGameFinished left them until then. It reaches them through a bare this,
    // and the target ties the call to this object.
    eng::Tweens::DelayedCall(
        kLosePanelDelay,
        [this] {
            UIManager::HideUI("UIPlay");
            UIManager::ShowUI("UITrelmFinished");
            MessageMgr::SendMessage("UIFinishTop",
                                    MessageKeyValue("FinishInfo", std::vector<int>{TotalReward, StarCount}));
        },
        true)
        .SetTarget(this);
}

// ---- results

void PlayManager::OnChallengePlayFinished() {
    PlayerPrefsManager& prefs = Prefs();
    SceneUnlockMgr::Instance().OnPassedGame();
    // TotalReward grows in a fixed order: finish reward, star coins, then a bonus worked out from
    // the sum of both. With 100 and 50, the bonus is taken on 150, so moving the steps changes the
    // result.
    TotalReward = FinishReward();
    StarCount = LevelFinish::Stars(ReachEndCarCount);
    if (MovedDistance >= static_cast<float>(TargetDistance)) {
        MissionMgr::Instance().UpdateMissionProgress(MissionType::breakRecord, 1);
        // Only a win at or beyond the furthest open level moves the player on. With that level at
        // 7, replaying level 3 still earns stars and coins but opens nothing, adds no chest and
        // leaves the progress alone.
        if (PlayingLv >= prefs.ChallengePlayCurrentLv()) {
            prefs.SetChallengePlayCurrentLv(prefs.ChallengePlayCurrentLv() + 1);
            prefs.SetCurrentLevel(prefs.CurrentLevel() + 1);
            TrelmChestsMgr::Instance().AddChest(kChestOpenEnergy);
            // Winning level 28 makes the counter 29, which is past kLastLoopLv, so it goes back to
            // 5. CurrentLevel is not wrapped and keeps counting.
            if (prefs.ChallengePlayCurrentLv() > kLastLoopLv) prefs.SetChallengePlayCurrentLv(kReplayFromLv);
            // The progress belongs to the level just won; left standing, it would block Update,
            // which saves only higher values, on the next level.
            prefs.SetGameLvProgress(0);
            JourneyPictureMgr::Instance().UpdateInfoOnGameWin();
        }
        GameLogEventMgr::Instance().FinishGame(PlayingLv, true);
        ::UIStart::SetPlayWinedTimes(EconomyMath::Next(::UIStart::PlayWinedTimes()));
    } else {
        JourneyPictureMgr::Instance().UpdateInfoOnGameFailed();
        GameLogEventMgr::Instance().FinishGame(PlayingLv, false);
    }
    // Won and lost runs both reach this, so a lost run that went further than ever still raises
    // the record.
    if (prefs.RecordDistance() < MovedDistance) {
        prefs.SetRecordDistance(MovedDistance);
        DatabaseMgr::Instance().UpdateHighestLevel();
    }
    StarAward = LevelFinish::StarAward(StarCount);
    TotalReward = EconomyMath::Add(TotalReward, StarAward);
    GemBonusMgr::Instance().SetBonusStarsCount(EconomyMath::Add(GemBonusMgr::Instance().BonusStarsCount(), StarCount));
    PreGameStarCountForRoll = StarCount;
    prefs.SetPlayerGetedTotalStars(EconomyMath::Add(prefs.PlayerGetedTotalStars(), StarCount));
    ChallengePlayStarRecord::Instance().UpdateStar(PlayingLv, StarCount);
    TotalReward = EconomyMath::Add(TotalReward, LevelFinish::Bonus(CarFuelMgr::Instance().GameOfflineRate(), TotalReward));
    prefs.SetPlayerFinishedTimes(EconomyMath::Next(prefs.PlayerFinishedTimes()));
}

void PlayManager::OnGameFinished() {
    PlayerPrefsManager& prefs = Prefs();
    SceneUnlockMgr::Instance().OnPassedGame();
    LevelFinish::PayFinishReward(TotalReward);
    // Only the saved record is raised. RecordDistance keeps the value read in Init, because the
    // star count below measures the run against the old record: 180 moved against 150 saves 180
    // but is still rated against 150.
    if (MovedDistance > RecordDistance) {
        prefs.SetRecordDistance(MovedDistance);
        MissionMgr::Instance().UpdateMissionProgress(MissionType::breakRecord, 1);
    }
    StarCount = LvStarManager::Instance().GetStarCount(PlayingLv, MovedDistance, RecordDistance);
    // No stars means the level is lost: the level counters stay, so the same level comes up again.
    // One star or more moves both on.
    if (StarCount == 0) {
        GameLogEventMgr::Instance().FinishGame(PlayingLv, false);
    } else {
        prefs.SetCurrentLevel(prefs.CurrentLevel() + 1);
        prefs.SetChallengePlayCurrentLv(prefs.ChallengePlayCurrentLv() + 1);
        DatabaseMgr::Instance().UpdateHighestLevel();
        GameLogEventMgr::Instance().FinishGame(PlayingLv, true);
        // PlayingLv still names the level just played, although CurrentLevel has already moved on.
        // Level 30 is reported, 31 is not.
        if (PlayingLv <= 30)
            FirebaseEventMgr::Instance().LogFirebaseAnalytics("v119passLevel_lv" + std::to_string(PlayingLv));
    }
    PreGameStarCountForRoll = StarCount;
    GemBonusMgr::Instance().SetBonusStarsCount(EconomyMath::Add(GemBonusMgr::Instance().BonusStarsCount(), StarCount));
    prefs.SetPlayerGetedTotalStars(EconomyMath::Add(prefs.PlayerGetedTotalStars(), StarCount));
    StarAward = LevelFinish::PayStarsAndBonus(StarCount, TotalReward).starCoins;
}

// ---- park pass-throughs

void PlayManager::RefleshPark() {
    if (!ParkMgr) return;
    ParkMgr->RefleshParks();
    ParkMgr->RefleshExtraParks();
}

std::optional<std::string> PlayManager::GetReleaseParkId() const {
    return ParkMgr ? ParkMgr->GetReleaseParkId() : std::nullopt;
}

void PlayManager::UpdateParkCarLvTips() {
    if (ParkMgr && UIStart()) UIStart()->UpdateParkCarLvTip(ParkMgr->GetParkCarLvTips());
}

void PlayManager::ShowLvUpTip(int clv, const eng::Vector3& uiPos) {
    if (::UIStart* home = UIStart()) home->ShowLvUpTip(clv, uiPos);
}

void PlayManager::ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif) {
    ::UIStart* home = UIStart();
    // The home screen can be linked here while it is not the active one; a coin tick that comes
    // then is dropped, not kept for later.
    if (home && UIManager::IsUIActiveByTag("UIStart")) home->ShowParkingCarCoinTip(cif);
}

eng::Vector3 PlayManager::ExchangeParkCarUIPosition(const eng::Vector3& worldPos) const {
    eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(worldPos);
    return {p.x, p.y, 0};
}

eng::Vector3 PlayManager::GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const {
    return ParkMgr ? ParkMgr->GetParkUIPosition(parkId, offset) : eng::Vector3::zero();
}

void PlayManager::AutoMergeListener() {
    if (ParkMgr) ParkMgr->AutoMergeListener();
}

bool PlayManager::HasCarToMerge() const {
    // Without a board this and the two questions below answer no.
    return ParkMgr && ParkMgr->EnableMerge();
}

bool PlayManager::InAutoMerge() const {
    return ParkMgr && ParkMgr->InAutoMerge();
}

bool PlayManager::EnableAutoMerge() const {
    return ParkMgr && ParkMgr->EnableAutoMerge;
}

void PlayManager::SetEnableAutoMerge(bool enable) {
    // With no board the choice is lost, since the flag lives on the board and has no copy here.
    if (ParkMgr) ParkMgr->EnableAutoMerge = enable;
}

CARLOT_REGISTER_COMPONENT(PlayManager, .Field("ParkMgr", &PlayManager::ParkMgr)
                                           .Field("CreatorMgr", &PlayManager::CreatorMgr)
                                           .Field("EndFlag", &PlayManager::EndFlag)
                                           .Field("Effects", &PlayManager::Effects))
