/*
 * Runs a level from preparation to payout. Init loads the level and resets the scene, Play
 * releases the trucks, and Update lets the shared finish logic judge the run, which calls back on
 * a closed finish window or a loss. Both endings pay through OnGameFinished and then schedule the
 * same result panel. The scene's camera, gauge, board and home panel are each optional, so calls
 * to them are guarded. Init must come before each new run, because it clears the totals that the
 * payout adds to.
 */
#include "monster/MonsterPlayMgr.h"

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
#include "monetisation/GemBonusMgr.h"
#include "monster/MonsterCarCreator.h"
#include "monster/MonsterCarFuelMgr.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/MonsterLvStarManager.h"
#include "monster/MonsterParkInfo.h"
#include "monster/UIMonsterPlay.h"
#include "park/AutoMergeStartBtn.h"
#include "park/EconomyMath.h"
#include "road/BrokenCarsMgr.h"
#include "road/BuffsMgr.h"
#include "road/CameraFollow.h"
#include "road/CarBoostMgr.h"
#include "road/LevelFinish.h"
#include "road/PlayerCarsManager.h"
#include "road/RoadManager.h"

namespace {

eng::Ref<MonsterPlayMgr> gInstance;

// The home panel lives with the panel manager's tables, so its link is forgotten with them.
struct PanelLink {
    // Null until the home panel registers itself, so the uses below test it first.
    UIMonsterPlay* panel = nullptr;
};

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

void AddCoins(int coins) {
    Prefs().SetPlayerCoin(EconomyMath::Add(Prefs().PlayerCoin(), coins));
}

}  // namespace

MonsterPlayMgr* MonsterPlayMgr::Instance() {
    return gInstance.get();
}

UIMonsterPlay* MonsterPlayMgr::UIPlay() {
    return eng::Lazy<PanelLink>::Get().panel;
}

void MonsterPlayMgr::SetUIPlay(UIMonsterPlay* panel) {
    eng::Lazy<PanelLink>::Get().panel = panel;
}

int MonsterPlayMgr::FinishReward() const {
    return RemoteConfigMgr::Instance().FinishRewardConfig();
}

int MonsterPlayMgr::NewRecordReward() const {
    return RemoteConfigMgr::Instance().BreakRecordRewardConfig();
}

// ---- scene life

void MonsterPlayMgr::Awake() {
    // Set before anything else in Awake, so code reached from the road layout can already find the
    // controller.
    gInstance = this;
    AutoMergeStartBtn::Init();
    // A creator already linked by the scene means the road is there, and nothing is laid out a
    // second time.
    if (!CreatorMgr) LoadRoadRoot();
}

void MonsterPlayMgr::LoadRoadRoot() {
    eng::GameObject* creators = LevelFinish::LayOutRoad(kRoadRoot, EndFlag, Effects);
    if (creators) CreatorMgr = creators->GetComponent<MonsterCarCreatorManager>();
    // Logged but not fatal: CreatorMgr stays null, and Play then starts a run without creating any
    // trucks. A null result from the layout call is not reported here.
    if (creators && !CreatorMgr) eng::Log::Error(std::string(kRoadRoot) + " has no MonsterCarCreatorManager");
}

void MonsterPlayMgr::Start() {
    LevelFinish::InstallBoostActions<MonsterPlayMgr>();
}

void MonsterPlayMgr::OnDestroy() {
    // Clears the link only if it still points here. If another controller has taken over in its
    // Awake, the late destruction of this one must not unregister it.
    if (gInstance.get() == this) gInstance.reset();
}

// ---- run control

void MonsterPlayMgr::Init() {
    // The saved level comes first because the target is looked up from it, and the flag, the
    // record line and the road sign below all use that target.
    PlayingLv = Prefs().MonsterPlayCurrentLv();
    TargetDistance = MonsterLvStarManager::Instance().GetLvTarget(PlayingLv);
    GameState = ::GameState::WaitingToStart;
    GameCompleted = false;
    if (BrokenCarsMgr* broken = BrokenCarsMgr::Instance()) broken->Init();
    if (RandomLight* light = RandomLight::Instance()) light->SetRemoteConfigColor();
    if (ParkMgr) {
        ParkMgr->ShowParks(true);
        ParkMgr->ShowLot(true);
    }
    // Trucks left from the previous run are removed before the player-car manager is initialised
    // for the next one.
    if (CreatorMgr) CreatorMgr->DestroyCars();
    PlayerCarsManager::Instance().Init();
    // The gauge starts from the Monster fuel total, not from the normal park's.
    if (CarBoostMgr* gauge = CarBoostMgr::Instance()) gauge->Init(MonsterCarFuelMgr::Instance().GameFuel());
    if (CameraFollow* camera = CameraFollow::Instance()) camera->Init();
    if (EndFlag) {
        EndFlag->SetActive(true);
        // The flag's z is the target itself, in the same unit as MovedDistance. A target of 120
        // puts the flag at z 120, and a run reaches it once MovedDistance is 120 or more.
        EndFlag->transform()->SetPosition({0, 0.15f, static_cast<float>(TargetDistance)});
    }
    // These tallies must return to zero, because OnGameFinished adds to TotalReward; a leftover
    // value would inflate both the displayed total and the bonus computed from it.
    MovedDistance = 0;
    ReachEndCarCount = 0;
    StarCount = 0;
    TotalReward = 0;
    StarAward = 0;
    // This mode keeps no record, so the target distance takes its place.
    RecordDistance = static_cast<float>(TargetDistance);
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->TargetDistance = TargetDistance;
    if (GameRoad::RoadManager* road = GameRoad::RoadManager::Instance()) road->Init(nullptr);
    if (UIMonsterPlay* home = UIPlay()) home->Init();
    LevelFinish::ShowEffects(Effects, false);
}

// Has no state check of its own, so a second call would create the trucks again. The start-tap
// listener calls it only while the state is WaitingToStart.
void MonsterPlayMgr::Play() {
    GameState = ::GameState::Playing;
    if (ParkMgr) {
        ParkMgr->HideParkCars(true);
        ParkMgr->ShowLot(false);
    }
    if (CreatorMgr) CreatorMgr->CreateCarsToPlay();
    if (UIMonsterPlay* home = UIPlay()) home->OnPlay();
    if (CameraFollow* camera = CameraFollow::Instance()) camera->OnPlay();
}

void MonsterPlayMgr::OnStartBoost() {
    // The trucks change speed first and the panel follows; without a panel the boost still works.
    PlayerCarsManager::Instance().StartBoost();
    if (UIMonsterPlay* home = UIPlay()) home->OnStartBoost();
}

void MonsterPlayMgr::OnEndBoost() {
    PlayerCarsManager::Instance().EndBoost();
    if (UIMonsterPlay* home = UIPlay()) home->OnEndBoost();
}

void MonsterPlayMgr::OnTapTrelmRoad() {
    // Initialises the camera again, as Init does when a level is prepared.
    if (CameraFollow* camera = CameraFollow::Instance()) camera->Init();
}

// ---- every frame

void MonsterPlayMgr::Update() {
    // The distance is updated before Run is built from it, so the finish logic judges this frame's
    // position and not the last one's.
    LevelFinish::TrackDistance(MovedDistance);
    LevelFinish::Run run{GameState, MovedDistance, TargetDistance, ReachEndCarCount, GameCompleted, GameFinishTimeClock};
    LevelFinish::Rules rules;
    rules.windowSeconds = kFinishWindowSeconds;
    rules.effects = &Effects;
    rules.owner = this;
    // The two callbacks share the payout but differ in the completed flag and in how long the
    // result panel waits.
    rules.onWindowClosed = [this] { OnWindowClosed(); };
    rules.onLost = [this] { OnLost(); };
    LevelFinish::Step(run, rules);
}

void MonsterPlayMgr::OnWindowClosed() {
    // Set only on this path; a lost run is paid without being marked completed.
    GameCompleted = true;
    OnGameFinished();
    // The coins are already paid at this point, so the one-second wait delays only the panel and
    // not the reward.
    LevelFinish::ShowResultLater(kWinPanelDelay, "UIMonsterPlay", "UIMonsterFinished", this);
}

void MonsterPlayMgr::OnLost() {
    OnGameFinished();
    // The loss panel waits two seconds, twice as long as the winning one.
    LevelFinish::ShowResultLater(kLosePanelDelay, "UIMonsterPlay", "UIMonsterFinished", this);
}

// Must run once per run, as each call pays again. Every part goes both to the purse and to
// TotalReward, so the total matches what was paid. With a finish reward of 100, a star award of 40
// and a bonus of 14, TotalReward goes 100, 140, 154, and the purse receives the same 154 in three
// steps.
void MonsterPlayMgr::OnGameFinished() {
    SceneUnlockMgr::Instance().OnPassedGame();
    const int finish = FinishReward();
    TotalReward = EconomyMath::Add(TotalReward, finish);
    AddCoins(finish);
    StarCount = LevelFinish::Stars(ReachEndCarCount);
    // The distance decides, not the callback that led here. Only the saved level moves on: after
    // winning level 7 the save holds 8, while PlayingLv stays 7 until the next Init.
    if (MovedDistance >= static_cast<float>(TargetDistance)) {
        Prefs().SetMonsterPlayCurrentLv(EconomyMath::Add(Prefs().MonsterPlayCurrentLv(), 1));
        MonsterChestsMgr::Instance().AddChest(kChestOpenEnergy);
    }
    // Depends on StarCount, which was worked out above from the trucks that reached the end.
    StarAward = LevelFinish::StarAward(StarCount);
    AddCoins(StarAward);
    TotalReward = EconomyMath::Add(TotalReward, StarAward);
    GemBonusMgr& bonusRoad = GemBonusMgr::Instance();
    // Stars are added to the bonus road after every run, including one that missed the target.
    bonusRoad.SetBonusStarsCount(EconomyMath::Add(bonusRoad.BonusStarsCount(), StarCount));
    // Computed from the finish reward and the star award together, so both must already be in
    // TotalReward. The bonus itself is added afterwards and does not count towards its own size.
    const int bonus = LevelFinish::Bonus(MonsterCarFuelMgr::Instance().GameOfflineRate(), TotalReward);
    TotalReward = EconomyMath::Add(TotalReward, bonus);
    AddCoins(bonus);
}

// ---- the home panel's hints

void MonsterPlayMgr::ShowTapBoostTip() {
    if (UIMonsterPlay* home = UIPlay()) home->ShowTapBoostTip();
}

void MonsterPlayMgr::HideTapBoostTip() {
    if (UIMonsterPlay* home = UIPlay()) home->HideTapBoostTip();
}

void MonsterPlayMgr::ShowPerfectTip() {
    if (UIMonsterPlay* home = UIPlay()) home->ShowPerfectTip();
}

void MonsterPlayMgr::UpdateParkCarLvTips() {
    // Needs the board for the positions and the panel for the drawing, and does nothing if either
    // is absent.
    if (ParkMgr && UIPlay()) UIPlay()->UpdateParkCarLvTip(ParkMgr->GetParkCarLvTips());
}

void MonsterPlayMgr::ShowLvUpTip(int clv, const eng::Vector3& uiPos) {
    if (UIMonsterPlay* home = UIPlay()) home->ShowLvUpTip(clv, uiPos);
}

// Leaves the board out of it: any world point can be converted, and z is set to 0 for the canvas.
eng::Vector3 MonsterPlayMgr::ExchangeParkCarUIPosition(const eng::Vector3& worldPosition) const {
    eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(worldPosition);
    return {p.x, p.y, 0};
}

// ---- the board

bool MonsterPlayMgr::HasCarToMerge() const {
    // Without a board the answer is false, the same as for a board with nothing to merge.
    return ParkMgr && ParkMgr->EnableMerge();
}

bool MonsterPlayMgr::InAutoMerge() const {
    return ParkMgr && ParkMgr->InAutoMerge();
}

void MonsterPlayMgr::AutoMergeListener() {
    if (ParkMgr) ParkMgr->AutoMergeListener();
}

void MonsterPlayMgr::RefleshPark() {
    // The store and the unlock timer may ask for a redraw at any time, so a missing board is an
    // ordinary case.
    if (!ParkMgr) return;
    ParkMgr->RefleshParks();
    ParkMgr->RefleshExtraParks();
}

std::optional<std::string> MonsterPlayMgr::GetReleaseParkId() const {
    // An empty result can mean that there is no board or that the board offered no slot.
    return ParkMgr ? ParkMgr->GetReleaseParkId() : std::nullopt;
}

eng::Vector3 MonsterPlayMgr::GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const {
    // The zero vector stands for a missing board, so a caller cannot tell it from a slot that
    // really lies at the origin.
    return ParkMgr ? ParkMgr->GetParkUIPosition(parkId, offset) : eng::Vector3::zero();
}

CARLOT_REGISTER_COMPONENT(MonsterPlayMgr, .Field("ParkMgr", &MonsterPlayMgr::ParkMgr)
                                              .Field("CreatorMgr", &MonsterPlayMgr::CreatorMgr)
                                              .Field("EndFlag", &MonsterPlayMgr::EndFlag)
                                              .Field("Effects", &MonsterPlayMgr::Effects))
