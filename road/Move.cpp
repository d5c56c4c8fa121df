/*
 * Drives cars by setting their transform in each physics step and uses the rigidbody for
 * collisions. Init places a car and records its birth heading; while EnableMove holds, MoveStep
 * advances and steers it and KeepOnRoad levels it afterwards. Traffic cars begin kinematic and are
 * let go when they collide. With StopMoveOnCollider set, contact with a player car makes
 * LateUpdate stop them and pass them to BrokenCarsMgr; Init makes such a car ready to drive again.
 */
#include "road/Move.h"

#include <algorithm>
#include <cmath>

#include "core/EndCollider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "monster/MonsterPlayMgr.h"
#include "road/BrokenCarsMgr.h"
#include "road/CarInfo.h"
#include "road/PlayManager.h"

namespace GameMove {

namespace {

constexpr float kMaxHeight = 2.0f;
constexpr float kPushScale = 20.0f;
constexpr float kTrafficHoldPush = 450.0f;

bool Waiting(::GameState s) {
    return s == ::GameState::WaitingToStart;
}

}  // namespace

void Move::Awake() {
    if (!Rig) Rig = GetComponent<eng::Rigidbody>();
}

void Move::Init(const eng::Vector3& position, const eng::Vector3& angle) {
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    transform()->SetEulerAngles(angle);
    OriPosition = transform()->position();
    OriForward = transform()->forward();
    EnableMove = true;
    if (Rig) {
        // A car used before may still carry speed from a collision, which would add to the
        // scripted movement.
        Rig->SetVelocity(eng::Vector3::zero());
        Rig->SetAngularVelocity(eng::Vector3::zero());
    }
}

void Move::FixedUpdate() {
    if (!EnableMove) return;
    MoveStep();
}

void Move::MoveStep() {
    eng::Transform* t = transform();
    const eng::Vector3 forward = t->forward();
    // MoveSpeed is a distance per physics step, not per second: 0.3 moves the car 0.3 units each
    // step.
    const eng::Vector3 p = t->position() + forward * MoveSpeed;
    t->SetPosition(p);

    eng::Vector3 wanted = OriForward;
    if (EnableFixXPosition) {
        // Steer toward the straight line through the birth point along the birth heading. The
        // line is taken at the car's own height, so the heading never tilts up or down.
        eng::Vector3 birth = CarBirthPosition();
        birth.y = p.y;
        float c = (OriForward - (p - birth)).magnitude();
        eng::Vector3 look = birth + OriForward * c * 0.8f;
        eng::Vector3 away = p - look;
        eng::Vector3 n = away.magnitude() > 0.00001f ? away.normalized() : eng::Vector3::zero();
        // n points from a spot on the line to the car. When the car is ahead of that spot,
        // mirroring n about the birth heading gives a direction back to the line. Born at the
        // origin facing z and now at (1, 0, 10): c is 9.06, look is at z 7.24, n is (0.34, 0,
        // 0.94) and wanted is (-0.34, 0, 0.94). Otherwise the birth heading stays wanted.
        float along = eng::Vector3::Dot(n, OriForward);
        if (along > 0) wanted = OriForward * (2 * along) - n;
    }
    if (!EnableFixForward || eng::Vector3::Approx(forward, wanted, 1e-6f)) return;
    // Closes a share of the remaining angle: with a step of 0.02 s that is 0.4 per step, so the
    // turn eases out.
    eng::Vector3 heading = eng::Vector3::Slerp(forward, wanted, 20.0f * eng::Time::fixedDeltaTime());
    if (heading.sqrMagnitude() > 1e-8f) t->SetForward(heading);
}

void Move::LateUpdate() {
    if (EnableMove) KeepOnRoad();
}

void Move::KeepOnRoad() {
    eng::Transform* t = transform();
    eng::Vector3 p = t->position();
    if (p.y > kMaxHeight) t->SetPosition({p.x, kMaxHeight, p.z});
    // A rotation about y alone has no pitch or roll to take out (its Euler x and z are zero).
    const eng::Quaternion q = t->rotation();
    if (q.x == 0 && q.z == 0) return;
    eng::Vector3 e = t->eulerAngles();
    if (e.x != 0 || e.z != 0) t->SetEulerAngles({0, e.y, 0});
}

void Move::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject && collision.gameObject->layer() == kCarLayer) OnCollisionOtherCar(collision);
}

Move* Move::OtherMover(const eng::Collision& collision) {
    if (collision.rigidbody)
        if (auto* m = collision.rigidbody->GetComponent<Move>()) return m;
    return collision.gameObject ? collision.gameObject->GetComponentInParent<Move>() : nullptr;
}

CarInfo* Move::OtherCar(const eng::Collision& collision) {
    if (collision.rigidbody)
        if (auto* c = collision.rigidbody->GetComponent<CarInfo>()) return c;
    return collision.gameObject ? collision.gameObject->GetComponentInParent<CarInfo>() : nullptr;
}

float Move::SpeedForPush() const {
    // The floor of 1 keeps the division in the pushes from blowing up for a slow or resting car;
    // above it, a faster car is pushed less.
    return std::max(Rig ? Rig->velocity().magnitude() : 0.0f, 1.0f);
}

void Move::Push(const eng::Collision& collision, const Move& other, float k) {
    if (!Rig || !collision.collider) return;
    eng::Vector3 point = collision.collider->ClosestPoint(transform()->position());
    eng::Vector3 otherForward = other.transform()->forward();
    eng::Vector3 own = EnableMove ? eng::Vector3::zero() : transform()->forward();
    // A car that is not driving itself gives no push. For MoveSpeed 0.3 and k 2 the force is 3 * 2
    // * 20 = 120 along the other's heading, plus as much along this car's own heading once it no
    // longer drives.
    float a = other.EnableMove ? other.MoveSpeed * 10.0f : 0.0f;
    Rig->AddForceAtPosition((otherForward + own) * (a * k) * kPushScale, point);
}

void Move::OnCollisionOtherCar(const eng::Collision& collision) {
    Move* other = OtherMover(collision);
    if (!other) return;
    Push(collision, *other, other->ColliderForce / SpeedForPush());
}

void Move::OnCollisionOtherCar(const eng::Collision& collision, float force) {
    Move* other = OtherMover(collision);
    if (!other) return;
    float k = force == -1.0f ? other->ColliderForce : force / SpeedForPush();
    Push(collision, *other, k);
}

// ---- traffic

void AiCarMove::Init(const eng::Vector3& position, const eng::Vector3& angle) {
    Move::Init(position, angle);
    // Left set from an earlier run, this could make LateUpdate stop the car at once.
    ColliderByOtherCar = false;
    if (Rig) Rig->SetIsKinematic(true);
}

void AiCarMove::LetGo() {
    // At once, not at the end of the frame: the pushes of this contact act at the next step.
    if (Rig) Rig->SetIsKinematic(false);
}

void AiCarMove::OnCollisionEnter(const eng::Collision& collision) {
    // Comes first because a kinematic body ignores forces, and the base handler may push the car
    // in this same call.
    LetGo();
    Move::OnCollisionEnter(collision);
}

eng::Vector3 AiCarMove::CarBirthPosition() const {
    return Parent ? Parent->position() : OriPosition;
}

void AiCarMove::OnCollisionOtherCar(const eng::Collision& collision) {
    Move::OnCollisionOtherCar(collision);
    if (CarInfo* other = OtherCar(collision); other && other->IsPlayer()) ColliderByOtherCar = true;
}

void AiCarMove::OnCollisionStay(const eng::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kCarLayer) return;
    CarInfo* other = OtherCar(collision);
    Move* mover = other && other->IsPlayer() ? other->MoveControl() : nullptr;
    if (!mover || !mover->EnableMove || !Rig || !collision.collider) return;
    // A moving player car shoves the traffic car out of its way while they touch.
    eng::Vector3 point = collision.collider->ClosestPoint(transform()->position());
    eng::Vector3 push = mover->transform()->forward() * (10.0f * mover->MoveSpeed) *
                        (kTrafficHoldPush / SpeedForPush()) * kPushScale;
    Rig->AddForceAtPosition(push, point);
    ColliderByOtherCar = true;
}

void AiCarMove::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->GetComponent<EndCollider>()) return;
    EnableMove = false;
    gameObject()->SetActive(false);
}

void AiCarMove::LateUpdate() {
    if (ColliderByOtherCar && StopMoveOnCollider && EnableMove) {
        // Clearing EnableMove also closes this branch, so the car is not reported to BrokenCarsMgr
        // again on the next frame.
        EnableMove = false;
        LetGo();
        if (BrokenCarsMgr* broken = BrokenCarsMgr::Instance()) broken->BrokenCar(gameObject());
    }
    if (EnableMove) KeepOnRoad();
    PlayManager* play = PlayManager::Instance();
    MonsterPlayMgr* monster = MonsterPlayMgr::Instance();
    bool waiting = (play && Waiting(play->GameState)) || (monster && Waiting(monster->GameState));
    // Repeated for as long as the game waits, so a car already let go does not drift before the
    // start.
    if (waiting && Rig) {
        Rig->SetVelocity(eng::Vector3::zero());
        Rig->SetAngularVelocity(eng::Vector3::zero());
    }
}

}  // namespace GameMove

namespace {
using GameMove::AiCarMove;
}  // namespace

CARLOT_REGISTRATION {
    GameMove::MoveFields(eng::ComponentRegistry::Type<AiCarMove>("AiCarMove"));
}
