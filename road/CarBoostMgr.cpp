/*
 * Keeps the fuel gauge of a run and switches boost on and off, telling listeners through
 * OnUseBoost and OnEndBoost and playing the matching sounds. Init must fill the gauge before a
 * run; Update then drains it while the level controller reports Playing. A held boost ends in one
 * of three ways: the finger lifts, the gauge runs dry or no car is moving any more. The extra
 * boost runs on its own timer and pauses the drain.
 */
#include "road/CarBoostMgr.h"

#include <algorithm>

#include "core/MusicManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "monster/MonsterPlayMgr.h"
#include "road/PlayManager.h"
#include "road/PlayerCarsManager.h"

namespace {

void PlaySpeedUp() {
    MusicManager::Instance().PlaySpeedUpMusic("car_boost_001_cir", 1.0f);
}

void PlaySlowDown() {
    MusicManager& music = MusicManager::Instance();
    music.StopSpeedUpMusic();
    music.PlayShotMusic("break_slowDown_car_001", 0.85f);
}

}  // namespace

void CarBoostMgr::Awake() {
    instance_ = this;
}

void CarBoostMgr::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

// PlayManager decides alone when it exists; the monster controller is asked only without it. With
// neither, nothing counts as playing and the gauge stands still.
bool CarBoostMgr::RunPlaying() {
    if (PlayManager* play = PlayManager::Instance()) return play->GameState == ::GameState::Playing;
    if (MonsterPlayMgr* monster = MonsterPlayMgr::Instance())
        return monster->GameState == ::GameState::Playing;
    return false;
}

void CarBoostMgr::Init(float boostTime) {
    TotalBoostTime = LeftBoost = boostTime;
    BoostSpendRate = 1;
    InForceOutOfOil = false;
}

// Returns whether boost is on after the call, not whether this call started it. An empty gauge or
// a running extra boost refuses a new start.
bool CarBoostMgr::UseBoost() {
    if (LeftBoost > 0 && !InExtraBoost) {
        InUsingBoost = true;
        BoostSpendRate = 2;
        if (OnUseBoost) OnUseBoost();
        PlaySpeedUp();
    }
    return InUsingBoost;
}

void CarBoostMgr::EndUseBoost() {
    // Update, LateUpdate and the button's release may each try to end the same boost; this test
    // makes the callback and the braking sound happen once.
    if (!InUsingBoost) return;
    InUsingBoost = false;
    BoostSpendRate = 1;
    if (OnEndBoost) OnEndBoost();
    PlaySlowDown();
}

void CarBoostMgr::StartExtraBoost(float boostTime, std::function<void()> extraBoostCompletedAct) {
    InExtraBoost = true;
    if (OnUseBoost) OnUseBoost();
    PlaySpeedUp();
    extraBoost_ = eng::Tweens::DelayedCall(
                      boostTime,
                      [this, done = std::move(extraBoostCompletedAct)] {
                          // The flag is cleared before the callbacks run, so code called from them
                          // already sees the extra boost as over and may start a normal one.
                          InExtraBoost = false;
                          if (OnEndBoost) OnEndBoost();
                          if (done) done();
                          PlaySlowDown();
                      },
                      true)
                      .SetTarget(this);
}

void CarBoostMgr::OnGetOilBuff() {
    if (InForceOutOfOil) return;
    // The refill is a share of the full gauge, capped at full. With a total of 20, 15 left and a
    // share of 0.5, 15 + 10 is cut to 20.
    LeftBoost = std::min(LeftBoost + TotalBoostTime * RemoteConfigMgr::Instance().OilBuff(), TotalBoostTime);
}

// Also blocks fuel pickups until the next Init. A held boost is not ended here: the next draining
// Update takes the gauge below zero and ends it there.
void CarBoostMgr::ForceOutOfOil() {
    InForceOutOfOil = true;
    LeftBoost = 0;
}

void CarBoostMgr::Update() {
    if (!RunPlaying() || InExtraBoost) return;
    // At a spend rate of 2, a frame of 0.02 s takes 0.04 from the gauge. With UseOil off it takes
    // nothing, so the gauge never runs dry here.
    LeftBoost -= UseOil ? eng::Time::deltaTime() * BoostSpendRate : 0.0f;
    if (LeftBoost < 0) {
        LeftBoost = 0;
        EndUseBoost();
    }
}

void CarBoostMgr::LateUpdate() {
    if (InUsingBoost && !PlayerCarsManager::Instance().HasCarInMove()) EndUseBoost();
}

// ---- boost button and hint

void BoostListener::OnPointerDown(eng::PointerEventData&) {
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    if (!gauge || !PlayerCarsManager::Instance().HasCarInMove()) return;
    if (gauge->UseBoost()) InBoosting = true;
}

void BoostListener::OnPointerUp(eng::PointerEventData&) {
    if (!InBoosting) return;
    if (CarBoostMgr* gauge = CarBoostMgr::Instance()) gauge->EndUseBoost();
}

void TapBoostTip::ShowTip() {
    gameObject()->SetActive(true);
    // Touches are ignored for the first 0.2 s, so the one that may still be down when the tip
    // appears does not close it at once.
    eng::Tweens::DelayedCall(
        0.2f, [this] { EnableHide = true; }, true)
        .SetTarget(this);
}

void TapBoostTip::HideTip() {
    gameObject()->SetActive(false);
}

// Each pulse takes half a second, growing to 1.15 and back, and then calls this method again. The
// loop ends when a pulse finishes while the tip is inactive, because the test above the scaling
// then returns.
void TapBoostTip::ShowHandTip() {
    eng::GameObject* hand = HandTip.get();
    if (!hand || !gameObject()->activeInHierarchy()) return;
    hand->transform()->SetLocalScale(eng::Vector3::one());
    eng::Sequence pulse = eng::Tweens::NewSequence();
    pulse.Append(eng::Tweens::DOScale(hand->transform(), 1.15f, 0.25f))
        .Append(eng::Tweens::DOScale(hand->transform(), 1.0f, 0.25f))
        .AppendCallback([this] { ShowHandTip(); });
}

void TapBoostTip::LateUpdate() {
    bool touched = eng::Input::touchCount() > 0 || eng::Input::GetMouseButtonDown(0);
    if (!touched || !EnableHide) return;
    EnableHide = false;
    HideTip();
}

CARLOT_REGISTER_COMPONENT(CarBoostMgr, .Field("UseOil", &CarBoostMgr::UseOil))
CARLOT_REGISTER_COMPONENT(BoostListener)
CARLOT_REGISTER_COMPONENT(
    TapBoostTip, .Field("HandTip", &TapBoostTip::HandTip).Field("StartPosTrf", &TapBoostTip::StartPosTrf))
