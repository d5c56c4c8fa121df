/*
 * Moves the player's car through a Pass run, from its slot to a stop or a crash. PassCarPreMove
 * steers the drive-out and hands the car to a callback; InitStart, InitPreMove and InitPlay
 * prepare the mover for each phase. On the road FixedUpdate sets speed and lane shift, Update
 * burns fuel and OnCollisionEnter takes damage. They share InMoving, LeftOil and Broken: once
 * LeftOil reaches 0 a tween scales the steps down and then clears InMoving, while a crash clears
 * it in LateUpdate.
 */
#include "passmode/PMCarMove.h"

#include <algorithm>
#include <cmath>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/VibrateMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "passmode/PMAICarMgr.h"
#include "passmode/PMPlayMgr.h"
#include "passmode/PassModeCarMgr.h"
#include "road/CarInfo.h"

namespace {
constexpr float kCrashMoving = 60000.0f;
constexpr float kCrashStanding = 40000.0f;
constexpr float kCrashLift = 0.15f;
}  // namespace

// ---- PMCarMove

void PMCarMove::Awake() {
    if (!Rig) Rig = GetComponent<eng::Rigidbody>();
}

void PMCarMove::FixedUpdate() {
    if (InMoving) StepForward(MoveSpeed);
    PressDown();
}

// The distance is per physics step and not scaled by time, so changing the step rate changes how
// fast the cars drive.
void PMCarMove::StepForward(float distance) {
    transform()->Translate(transform()->forward() * distance, eng::Space::World);
}

// Scaling by the mass gives heavy and light cars the same push for their weight.
void PMCarMove::PressDown() {
    if (Rig) Rig->AddForce(eng::Vector3::up() * (-kDownForce * Rig->mass()));
}

// Each axis is clamped alone, so the direction can change: with limits of 70, (100, 0, 20) becomes
// (70, 0, 20).
void PMCarMove::SetRigClampSpeed(float min, float max) {
    if (!Rig) return;
    eng::Vector3 v = Rig->velocity();
    Rig->SetVelocity({std::clamp(v.x, min, max), std::clamp(v.y, min, max), std::clamp(v.z, min, max)});
}

void PMCarMove::Push(float k, const eng::Vector3& side, float a, const eng::Vector3& dir, float b, float h,
                     const eng::Vector3& point) {
    if (!Rig) return;
    Rig->AddForceAtPosition((side * a + dir * b + eng::Vector3::up() * h) * k, point, eng::ForceMode::Force);
}

// The search starts at the object itself and climbs, so the nearest mover wins; a null transform
// gives null.
PMCarMove* PMCarMove::Of(const eng::Transform* t) {
    for (; t; t = t->parent())
        if (auto* mover = t->gameObject()->GetComponent<PMCarMove>()) return mover;
    return nullptr;
}

PMCarMove* PMCarMove::Of(const eng::Collider* collider) {
    return collider ? Of(collider->transform()) : nullptr;
}

// ---- the triggers on the player's car

void AiCarWillCollideTrigger::Show() {
    Cars.clear();
    gameObject()->SetActive(true);
}

void AiCarWillCollideTrigger::Close() {
    Cars.clear();
    gameObject()->SetActive(false);
}

void AiCarWillCollideTrigger::OnTriggerExit(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* go = other->gameObject();
    std::erase_if(Cars, [go](const eng::Ref<eng::GameObject>& car) { return !car || car.get() == go; });
}

namespace {
PMRelativeAICarMove* OncomingCar(const eng::Transform* t) {
    // The cast of a null mover is null too, so traffic objects without a mover need no check of
    // their own.
    auto* car = dynamic_cast<PMRelativeAICarMove*>(PMCarMove::Of(t));
    return car && !car->Broken ? car : nullptr;
}
}  // namespace

void NearlyCollideTrigger::FixedUpdate() {
    if (PlayerPrefsManager::Instance().SlowDownGuide() != 0) return;
    if (!MoveInfo || !MoveInfo->InMoving) return;
    eng::Transform* t = transform();
    eng::RaycastHit hit;
    // The mask holds only the Traffic layer, so the ray cannot hit the player's own car or the
    // road on other layers.
    if (!eng::Physics::Raycast(t->position() + eng::Vector3::up() * kRayRaise, t->forward(), kRayLength,
                               1 << PMLayers::Traffic, hit))
        return;
    if (!OncomingCar(hit.transform)) return;
    if (PassModeCarMgr* mgr = PassModeCarMgr::Instance()) mgr->OnCheckSlowDown();
}

void NearlyCollideTrigger::OnTriggerExit(eng::Collider* other) {
    if (!other || other->gameObject()->layer() != PMLayers::Traffic) return;
    if (!MoveInfo || !MoveInfo->InMoving) return;
    if (!OncomingCar(other->transform())) return;
    eng::Transform* t = transform();
    // The gap is measured from a point 2 units behind the trigger to the nearest point of the
    // other car's collider, so a smaller value means a closer pass.
    eng::Vector3 p = t->position() - t->forward() * kBackOffset;
    eng::Vector3 q = other->ClosestPoint(p);
    if (PassModeCarMgr* mgr = PassModeCarMgr::Instance()) mgr->OnCarNearlyCollide((p - q).magnitude());
}

// ---- PassCarMove

void PassCarMove::InitStart(const eng::Vector3& position, const eng::Vector3& angles, float oil, float blood) {
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    transform()->SetEulerAngles(angles);
    // Totals and remainders start equal, so OilRate and BloodRate begin at 1 when the values are
    // above zero.
    CarBlood = LeftBlood = blood;
    CarOil = LeftOil = oil;
    OutOilSpeedRate = 1;
}

void PassCarMove::InitPreMove() {
    // PassCarPreMove moves the transform directly, so the body is frozen to keep physics from
    // pushing the car meanwhile.
    if (Rig) Rig->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
}

void PassCarMove::InitPlay() {
    if (AiCarCollideEvent) AiCarCollideEvent->Show();
    MoveSpeed = NormalSpeed;
    // A car stopped during its drive-out whose coast is already over enters the road standing, so
    // the run ends as a stop instead of leaving a car that can never stop.
    InMoving = LeftOil > 0 || OutTimeTween.IsActive();
    Broken = InSpeedUp = InCoutingTime = false;
    // The car now drives toward -x, which makes z the direction across the road. Freezing z and
    // rotation keeps physics from knocking it off its line; the boost's lane shift moves the
    // transform instead.
    if (Rig) Rig->SetConstraints(eng::RigidbodyConstraints::FreezePositionZ | eng::RigidbodyConstraints::FreezeRotation);
}

void PassCarMove::FixedUpdate() {
    // Without fuel this block is skipped, so a coasting car keeps its last MoveSpeed and its lane
    // offset, and only OutOilSpeedRate slows it.
    if (InMoving && LeftOil > 0) {
        const bool blocked = AiCarCollideEvent && AiCarCollideEvent->WillCollide();
        if (InSpeedUp) {
            if (LocalLeftMovedDistance < LocalLeftMoveDistanceOnSpeedUp) {
                // Each step covers a tenth of what is left, so the shift eases out: with 6 to go
                // it moves 0.6, then 0.54, then 0.486.
                float s = (LocalLeftMoveDistanceOnSpeedUp - LocalLeftMovedDistance) * kShiftShare;
                transform()->Translate(-transform()->right() * s, eng::Space::World);
                LocalLeftMovedDistance += s;
            }
            // Going from 0.45 to 0.9 in steps of 0.01 takes about 45 physics steps.
            if (MoveSpeed < MaxSpeed) MoveSpeed += kSpeedStep;
        } else {
            // The way back uses the distance recorded on the way out, so a boost cut short returns
            // the car only as far as it had shifted.
            if (LocalLeftMovedDistance > 0 && !blocked) {
                float s = LocalLeftMovedDistance * kShiftShare;
                transform()->Translate(transform()->right() * s, eng::Space::World);
                LocalLeftMovedDistance -= s;
            }
            // Above NormalSpeed the car loses 0.01 a step; at or below it, the speed is set to
            // NormalSpeed at once. So 0.455 drops to 0.445 and then lands on 0.45, and a speed
            // halved by a hit recovers in one step outside a boost.
            if (blocked)
                MoveSpeed = BrakeSpeed;
            else if (MoveSpeed > NormalSpeed)
                MoveSpeed -= kSpeedStep;
            else
                MoveSpeed = NormalSpeed;
        }
    }
    if (InMoving) StepForward(MoveSpeed * OutOilSpeedRate);
    PressDown();
}

void PassCarMove::Update() {
    if (!InMoving) return;
    if (LeftOil > 0) {
        LeftOil -= eng::Time::deltaTime();
        if (LeftOil <= 0) {
            StartCoast();
            // Cleared to exactly 0 so OilRate cannot go negative and a pickup adds its full
            // amount.
            LeftOil = 0;
        }
        // Fuel back above 3 seconds arms the warning again; below that the flag keeps it to one
        // sound per dip.
        if (LeftOil > kLowFuel) InCoutingTime = false;
        if (LeftOil <= kLowFuel && !InCoutingTime) {
            MusicManager::Instance().PlayShotMusic("CoutingTime", 1.0f);
            InCoutingTime = true;
        }
    }
    ShowSmoke();
}

void PassCarMove::ShowSmoke() {
    CarSmoke* smoke = CarSmokeEffect.get();
    if (!smoke || CarBlood <= 0) return;
    // With 100 durability and 30 per hit, the first hit leaves 0.7 for light smoke, the second 0.4
    // for mid and the third 0.1 for thick. At 0.8 or more nothing is called.
    float q = LeftBlood / CarBlood;
    if (q < 0.2f)
        smoke->ShowThickSmoke();
    else if (q < 0.5f)
        smoke->ShowMidSmoke();
    else if (q < 0.8f)
        smoke->ShowLightSmoke();
}

void PassCarMove::LateUpdate() {
    // The crash is finished here, not in the collision callback, so InMoving stays true for the
    // rest of that frame's physics.
    if (BeColliderInCurFrame) {
        BeColliderInCurFrame = false;
        InMoving = false;
        EndBoost();
    }
    if (Broken) SetRigClampSpeed();
}

// The flag is set even when the car stands or has no fuel; only the sound and the effect need a
// driving car.
void PassCarMove::OnSpeedUp() {
    InSpeedUp = true;
    if (!InMoving || LeftOil <= 0) return;
    MusicManager::Instance().PlaySpeedUpMusic("car_boost_001_cir", 1.0f);
    if (BoostEffect) BoostEffect->SetActive(true);
}

void PassCarMove::OnSpeedDown() {
    InSpeedUp = false;
    if (!InMoving || LeftOil <= 0) return;
    MusicManager::Instance().PlayShotMusic("break_slowDown_car_001", 0.85f);
    EndBoost();
}

void PassCarMove::EndBoost() {
    MusicManager::Instance().StopSpeedUpMusic();
    if (BoostEffect) BoostEffect->SetActive(false);
}

void PassCarMove::StartCoast() {
    EndBoost();
    // A coast still running is dropped first, so two tweens never write OutOilSpeedRate together.
    OutTimeTween.Kill();
    OutTimeTween = eng::Tweens::Value(
                       1.0f, 0.0f, kCoastSeconds,
                       [this](float v) {
                           if (LeftOil > 0 && InMoving && !Broken) {
                               // A pickup during the coast: full speed again, and the car drives on.
                               OutOilSpeedRate = 1;
                               // Ending the tween here keeps its completion from stopping the car
                               // and reporting the time as over.
                               OutTimeTween.Kill();
                               return;
                           }
                           OutOilSpeedRate = v;
                       },
                       this)
                       .OnComplete([this] {
                           InMoving = false;
                           if (PassModeCarMgr* mgr = PassModeCarMgr::Instance()) mgr->OnTimeOver();
                       });
}

bool PassCarMove::SetStop() {
    // An empty tank means the coast has already begun, so a second call must not restart it.
    if (LeftOil <= 0) return false;
    LeftOil = 0;
    StartCoast();
    return true;
}

void PassCarMove::AddOilOnTiggerOilBuff() {
    // A coasting car still counts as moving, so a pickup can save it until the coast ends. The sum
    // is capped at CarOil: 10 left plus 25 in a tank of 25 gives 25.
    if (!InMoving || Broken) return;
    LeftOil = std::min(LeftOil + kPickupFuel, CarOil);
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->OnGetTime();
}

void PassCarMove::AddOilOnNearlyCollide(float rate) {
    // Unlike a pickup, this needs fuel left, so a near pass cannot rescue a coasting car. With
    // CarOil 25 and rate 0.1, 5 seconds become 7.5.
    if (LeftOil > 0) LeftOil = std::min(LeftOil + CarOil * rate, CarOil);
}

void PassCarMove::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != PMLayers::Traffic) return;
    PMCarMove* other = Of(collision.transform);
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
    PassModeCarMgr* mgr = PassModeCarMgr::Instance();
    // During the drive-out a touch only vibrates; it costs no durability.
    if (mgr && mgr->CarState == PMCarState::PreMove) return;
    const bool otherMoving = other && other->InMoving;
    if (!InMoving && !otherMoving) return;
    MoveSpeed *= 0.5f;
    LeftBlood -= kHitDamage;
    if (OnCollideAct) OnCollideAct();
    // Running out of either one wrecks the car, so a single hit during the coast is a crash even
    // at high durability.
    if (LeftBlood > 0 && LeftOil > 0) return;

    // The crash: the car is thrown once and is out of the run.
    const float k = InMoving ? kCrashMoving : kCrashStanding;
    if (AiCarCollideEvent) AiCarCollideEvent->Close();
    // The limits set by InitPlay must go before the push, or the car could neither spin nor move
    // along z.
    if (Rig) Rig->SetConstraints(eng::RigidbodyConstraints::None);
    eng::Transform* t = transform();
    const float a = eng::Random::Range(-0.35f, 0.35f);
    const float b = eng::Random::Range(0.35f, 0.75f);
    // With fuel left the car is thrown along its own forward; without fuel it goes the way the
    // other car was heading, if that has a mover.
    eng::Vector3 dir = LeftOil > 0 || !other ? t->forward() : other->transform()->forward();
    eng::Vector3 point = t->position() - t->forward() * 0.5f + eng::Vector3::up() * 0.5f;
    Push(k, t->right(), a, dir, b, kCrashLift, point);
    BeColliderInCurFrame = true;
    Broken = true;
}

// ---- PassCarPreMove

void PassCarPreMove::Init(eng::Transform* trf, std::function<void(eng::Transform*)> completedAct) {
    MoveTrf = trf;
    PreMoveCompleted = false;
    CompletedAct = std::move(completedAct);
}

void PassCarPreMove::FixedUpdate() {
    eng::Transform* car = MoveTrf.get();
    if (!car) return;
    // The car drives straight along its own forward, which curves the path as the yaw changes
    // below.
    car->Translate(car->forward() * kSpeed, eng::Space::World);
    float r = TargetZPosition - car->position().z;
    if (r > ChangeDirectionDistance || ChangeDirectionDistance <= 0) {
        if (ChangeDirectionDistance <= 0 && r <= 0) PreMoveCompleted = true;
        return;
    }
    // With target 30 and distance 8 the turn starts at z 22; at z 26, r is 4, t is 0.5 and the yaw
    // is -45. Past the target r is held at 0, so the yaw stops at -90.
    float t = 1.0f - std::max(r, 0.0f) / ChangeDirectionDistance;
    eng::Vector3 e = car->eulerAngles();
    car->SetEulerAngles({e.x, -90.0f * t, e.z});
    PreMoveCompleted = t >= kTurnDone;
}

void PassCarPreMove::Update() {
    if (!PreMoveCompleted) return;
    eng::Transform* car = MoveTrf.get();
    // Both fields are cleared before the callback, so it runs once and may call Init for another
    // drive.
    PreMoveCompleted = false;
    MoveTrf.reset();
    if (!car) return;
    // The turn counts as done at 0.996 of 90 degrees, so the heading is set to exactly -x here.
    car->SetForward(eng::Vector3(-1, 0, 0));
    // Calling a copy lets the callback replace CompletedAct through Init without destroying the
    // function being run.
    if (auto done = CompletedAct) done(car);
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PMCarMove>("PMCarMove").Field("MoveSpeed", &PMCarMove::MoveSpeed).Field(
        "Rig", &PMCarMove::Rig);
    eng::ComponentRegistry::Type<PassCarMove>("PassCarMove")
        .Field("MoveSpeed", &PassCarMove::MoveSpeed)
        .Field("Rig", &PassCarMove::Rig)
        .Field("AiCarCollideEvent", &PassCarMove::AiCarCollideEvent)
        .Field("LocalLeftMoveDistanceOnSpeedUp", &PassCarMove::LocalLeftMoveDistanceOnSpeedUp)
        .Field("BoostEffect", &PassCarMove::BoostEffect)
        .Field("CarSmokeEffect", &PassCarMove::CarSmokeEffect);
    eng::ComponentRegistry::Type<AiCarWillCollideTrigger>("AiCarWillCollideTrigger");
    eng::ComponentRegistry::Type<NearlyCollideTrigger>("NearlyCollideTrigger")
        .Field("MoveInfo", &NearlyCollideTrigger::MoveInfo);
    eng::ComponentRegistry::Type<PassCarPreMove>("PassCarPreMove")
        .Field("TargetZPosition", &PassCarPreMove::TargetZPosition)
        .Field("ChangeDirectionDistance", &PassCarPreMove::ChangeDirectionDistance);
}
