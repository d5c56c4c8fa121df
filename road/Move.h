#pragma once
// The car movers of the road: every physics step a moving car is translated by its own step and
// kept on the line of its birth, and contacts with other cars (layer 10) push it by the game's
// rules. Move is the base; AiCarMove drives traffic across the streets.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

class CarInfo;

namespace GameMove {

class PlayerCarMove;

class Move : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody> Rig;
    bool StopMoveOnCollider = false;
    float MoveSpeed = 0.1f;  // distance per physics step
    bool EnableFixForward = false;
    bool EnableFixXPosition = false;
    float ColliderForce = 0;
    eng::Vector3 OriPosition;
    eng::Vector3 OriForward = eng::Vector3::forward();
    bool EnableMove = true;
    bool CarInView = true;

    bool Moving() const { return EnableMove; }
    float GetCarForce() const { return ColliderForce; }

    // Activates the car at a world position and Euler angles, standing still, ready to drive.
    virtual void Init(const eng::Vector3& position, const eng::Vector3& angle);
    // A contact with another car's collider.
    virtual void OnCollisionOtherCar(const eng::Collision& collision);
    // The same push with the other car's force replaced: k = force / max(|v|, 1), or the other car's
    // force undivided when force is -1.
    void OnCollisionOtherCar(const eng::Collision& collision, float force);
    // The point the car's lane runs through.
    virtual eng::Vector3 CarBirthPosition() const { return OriPosition; }
    // This mover as a player car's, or none: asked every frame for every car, so no cast.
    virtual PlayerCarMove* AsPlayerCarMove() { return nullptr; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // The mover of the car a collision came from, or none.
    static Move* OtherMover(const eng::Collision& collision);
    static CarInfo* OtherCar(const eng::Collision& collision);

protected:
    // One physics step of movement: the step forward, lane keeping, heading.
    void MoveStep();
    // After a frame while moving: at most 2 high, upright.
    void KeepOnRoad();
    void Push(const eng::Collision& collision, const Move& other, float k);
    float SpeedForPush() const;
};

// A traffic car rides its lane as a kinematic body, so the physics neither integrates it nor
// rests it on the road every step; the first solid contact lets it go as a dynamic body, which the
// hit and the game's pushes then move as they move any car.
class AiCarMove : public Move {
public:
    bool ColliderByOtherCar = false;
    eng::Ref<eng::Transform> Parent;  // the spawner, set by it

    void Init(const eng::Vector3& position, const eng::Vector3& angle) override;
    void OnCollisionOtherCar(const eng::Collision& collision) override;
    eng::Vector3 CarBirthPosition() const override;

    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionStay(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void LetGo();
};

// The fields every car mover takes from its template.
template <class T>
eng::ComponentTypeBuilder<T> MoveFields(eng::ComponentTypeBuilder<T> type) {
    type.Field("Rig", &Move::Rig)
        .Field("StopMoveOnCollider", &Move::StopMoveOnCollider)
        .Field("MoveSpeed", &Move::MoveSpeed)
        .Field("EnableFixForward", &Move::EnableFixForward)
        .Field("EnableFixXPosition", &Move::EnableFixXPosition)
        .Field("ColliderForce", &Move::ColliderForce);
    return type;
}

}  // namespace GameMove
