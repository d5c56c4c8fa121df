/*
 * Turns fuel, damage, boost and pickups into the one speed that the Move base class drives the car
 * with. InitCarInfo fills the tank and the durability; Update then ramps the boost factor, burns
 * fuel and picks the smoke, while FixedUpdate rebuilds MoveSpeed before the base moves the car.
 * EnableMove ends the drive: lost durability clears it at once, spent fuel only after the
 * slow-down tween. Awake has to run before Init, because Init restores the OriSpeed that Awake
 * saves.
 */
#include "road/PlayerCarMove.h"

#include <algorithm>

#include "core/RemoteConfigMgr.h"
#include "core/VibrateMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "road/CameraFollow.h"
#include "road/CarBoostMgr.h"

namespace GameMove {

namespace {
constexpr float kRampStep = 0.05f;   // speed factor per frame while boost ramps
constexpr float kDownForce = 20.0f;  // times the mass, every physics step
constexpr float kPlayerPush = 50.0f;
}  // namespace

// The boost rates are factors of the car's own speed, not speeds. With MoveSpeed 0.1 and
// BoostSpeed 0.2 the held boost is 2, and a BoostBuff of 0.5 makes the pickup boost 0.2 * 1.5 /
// 0.1 = 3. A speed of zero or less cannot be divided by, so both rates stay 1.
void PlayerCarMove::Awake() {
    Move::Awake();
    OriSpeed = MoveSpeed;
    if (MoveSpeed <= 0) {
        eng::Log::Error("car model \"" + name() + "\": its mover has no speed; boost leaves it as it is");
        BoostSpeedRate = BoostBuffRate = 1;
        return;
    }
    BoostSpeedRate = BoostSpeed / MoveSpeed;
    BoostBuffRate = BoostSpeed * (RemoteConfigMgr::Instance().BoostBuff() + 1) / OriSpeed;
}

void PlayerCarMove::Init(const eng::Vector3& position, const eng::Vector3& angle) {
    Move::Init(position, angle);
    if (CameraFollow* camera = CameraFollow::Instance()) camera->RegisteTarget(transform());
    SpeedRate = 1;
    SpeedIncDir = 0;
    MoveSpeed = OriSpeed;
    OutOilSpeedRate = 1;
    OilSpendRate = 1;
    outOilTween_.Kill();
    slowingDown_ = false;
}

void PlayerCarMove::InitCarInfo(float oil, float blood) {
    Blood = LeftBlood = blood;
    Oil = LeftOil = oil;
}

// Starts from OriSpeed each time, so the factors never pile up on a MoveSpeed that is already
// scaled.
void PlayerCarMove::SetSpeed() {
    MoveSpeed = SpeedRate * OutOilSpeedRate * OriSpeed;
}

void PlayerCarMove::FixedUpdate() {
    SetSpeed();
    Move::FixedUpdate();
    if (Rig) Rig->AddForce(transform()->up() * (-kDownForce * Rig->mass()));
}

void PlayerCarMove::Update() {
    RampSpeed();
    BurnOil();
    ShowSmoke();
}

// A pickup boost holds SpeedRate fixed, so the ramp waits for it. With a BoostSpeedRate of 2 the
// climb from 1 takes about 20 frames; the frame that overshoots is cut back to the limit, and
// after release the same step leads down to 1.
void PlayerCarMove::RampSpeed() {
    if (InBoostBuff) return;
    SpeedRate += SpeedIncDir * kRampStep;
    if (InBoosting) {
        if (SpeedRate > BoostSpeedRate) {
            SpeedRate = BoostSpeedRate;
            SpeedIncDir = 0;
        } else if (SpeedRate < BoostSpeedRate) {
            SpeedIncDir = 1;
        }
        return;
    }
    if (SpeedRate < 1) {
        SpeedRate = 1;
        SpeedIncDir = 0;
    } else if (SpeedRate > 1) {
        SpeedIncDir = -1;
    }
}

void PlayerCarMove::BurnOil() {
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    if (!EnableMove || (gauge && gauge->InExtraBoost)) return;
    if (LeftOil <= 0) return;
    LeftOil -= UseOil ? eng::Time::deltaTime() * OilSpendRate : 0.0f;
    // An empty boost gauge ends the drive even with fuel left. Zeroing LeftOil makes the check
    // above stop this from firing again.
    if (LeftOil <= 0 || (gauge && gauge->LeftBoost <= 0)) {
        OnOutOfOil();
        LeftOil = 0;
    }
}

void PlayerCarMove::ShowSmoke() {
    CarSmoke* smoke = CarSmokeEffect.get();
    if (!smoke || Blood <= 0) return;
    float r = LeftBlood / Blood;
    if (r < 0.2f)
        smoke->ShowThickSmoke();
    else if (r < 0.5f)
        smoke->ShowMidSmoke();
    else if (r < 0.8f)
        smoke->ShowLightSmoke();
}

void PlayerCarMove::LateUpdate() {
    if (LeftBlood <= 0 && EnableMove) {
        EnableMove = false;
        ShowFlame(false);
    }
    Move::LateUpdate();
}

void PlayerCarMove::OnOutOfOil() {
    // One slow-down per drive: a car already slowing keeps its own, so stopping it at the finish
    // line never sends it back to full speed.
    if (slowingDown_) return;
    slowingDown_ = true;
    // SetSpeed multiplies this fading factor in, and EnableMove stays true until the car has
    // rolled out. Init kills the tween so that an old slow-down cannot stop a new drive.
    outOilTween_ = eng::Tweens::Value(
                       1.0f, 0.0f, kOutOfOilSeconds, [this](float v) { OutOilSpeedRate = v; }, this)
                       .OnComplete([this] { EnableMove = false; });
}

void PlayerCarMove::ShowFlame(bool show) {
    if (eng::GameObject* flame = BoostEffect.get()) flame->SetActive(show);
}

void PlayerCarMove::StartBoostSpeed() {
    if (!EnableMove) return;
    InBoosting = true;
    SpeedIncDir = 1;
    // Held boost doubles the burn: fuel for 10 s lasts 5 s.
    OilSpendRate = 2;
    ShowFlame(true);
}

void PlayerCarMove::EndBoostSpeed() {
    OilSpendRate = 1;
    SpeedIncDir = -1;
    InBoosting = false;
    // The flame stays on while a pickup boost runs; EndBoostBuff puts it out later.
    if (!InBoostBuff) ShowFlame(false);
}

// The pickup gives a share of the full tank, not of what is left, and never overfills it: with Oil
// 40, LeftOil 30 and OilBuff 0.5 the sum is 50, cut to 40.
void PlayerCarMove::AddOilOnTiggerOilBuff() {
    LeftOil = std::min(LeftOil + Oil * RemoteConfigMgr::Instance().OilBuff(), Oil);
}

void PlayerCarMove::BoostOnTriggerBoostBuff() {
    if (!EnableMove) return;
    InBoostBuff = true;
    SpeedRate = BoostBuffRate;
    ShowFlame(true);
    // A second pickup restarts the time instead of adding to it; without the kill, the first timer
    // would end the new boost early.
    BuffDelayTween.Kill();
    BuffDelayTween = eng::Tweens::DelayedCall(
                         RemoteConfigMgr::Instance().BoostBuffTime(), [this] { EndBoostBuff(); }, true)
                         .SetTarget(this);
}

// Drops straight to the held boost rate, or to 1 when boost is not held, without a ramp.
void PlayerCarMove::EndBoostBuff() {
    InBoostBuff = false;
    BuffDelayTween = eng::Tween();
    SpeedIncDir = 0;
    if (InBoosting) {
        SpeedRate = BoostSpeedRate;
        return;
    }
    SpeedRate = 1;
    ShowFlame(false);
}

void PlayerCarMove::SetStop() {
    LeftOil = 0;
    // Cleared before EndBoostSpeed, which would otherwise leave the flame on. OnOutOfOil is called
    // directly because BurnOil does nothing once LeftOil is 0.
    InBoostBuff = false;
    EndBoostSpeed();
    OnOutOfOil();
}

void PlayerCarMove::OnCollisionOtherCar(const eng::Collision& collision) {
    CarInfo* other = OtherCar(collision);
    bool traffic = other && other->IsTraffic();
    Move::OnCollisionOtherCar(collision, traffic ? -1.0f : kPlayerPush);
    if (!traffic || LeftBlood <= 0) return;
    Move* mover = other->MoveControl();
    if (!mover) return;
    // A ColliderForce of 30 costs 5 durability. LeftBlood may fall below zero: LateUpdate then
    // stops the car and BloodRate clamps to 0.
    LeftBlood -= mover->ColliderForce / 6.0f;
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
}

float PlayerCarMove::BloodRate() const {
    return Blood > 0 ? std::clamp(LeftBlood / Blood, 0.0f, 1.0f) : 0.0f;
}

float PlayerCarMove::OilRate() const {
    return Oil > 0 ? std::clamp(LeftOil / Oil, 0.0f, 1.0f) : 0.0f;
}

}  // namespace GameMove

namespace {
using GameMove::Move;
using GameMove::PlayerCarMove;
}  // namespace

CARLOT_REGISTRATION {
    GameMove::MoveFields(eng::ComponentRegistry::Type<Move>("Move"));
    GameMove::MoveFields(eng::ComponentRegistry::Type<PlayerCarMove>("PlayerCarMove"))
        .Field("BoostSpeed", &PlayerCarMove::BoostSpeed)
        .Field("UseOil", &PlayerCarMove::UseOil)
        .Field("BoostEffect", &PlayerCarMove::BoostEffect)
        .Field("CarSmokeEffect", &PlayerCarMove::CarSmokeEffect);
}
