#pragma once
// What every car model carries besides its mover: who drives it (CarInfo), the damage smoke of a
// player car (CarSmoke) and its turning wheels (WheelRotate).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace GameMove {
class Move;
class PlayerCarInfo;
class PlayerCarMove;
}  // namespace GameMove

// Physics layer of every car; car contact handling looks only at objects on it.
inline constexpr int kCarLayer = 10;

enum class CarControlType { None = -1, PlayerControl = 10, AiControl = 20 };

class CarInfo : public eng::Behaviour {
public:
    eng::Ref<GameMove::Move> Move;  // set in the car model
    ::CarControlType ControlType = ::CarControlType::None;
    bool Destroyed = false;

    GameMove::Move* MoveControl() const { return Move.get(); }
    // A traffic car that left the road and waits to be sent again.
    bool Release() const;
    float ZPosition() const;
    // The mover of a player car; none for any other car.
    GameMove::PlayerCarInfo* PlayerCarInfo() const;
    GameMove::PlayerCarMove* PlayerMove() const;
    bool IsPlayer() const { return ControlType == ::CarControlType::PlayerControl; }
    bool IsTraffic() const { return ControlType == ::CarControlType::AiControl; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    ::CarControlType CarControlType() const { return ControlType; }
};

class CarSmoke : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> LightSmoke;
    eng::Ref<eng::GameObject> MidSmoke;
    eng::Ref<eng::GameObject> ThickSmoke;
    int ShowSmokeId = -1;  // -1 none, 0 light, 1 mid, 2 thick

    void Start() override { ShowSmokeId = -1; }
    void ShowLightSmoke() { Show(0); }
    void ShowMidSmoke() { Show(1); }
    void ShowThickSmoke() { Show(2); }

private:
    void Show(int id);
};

class WheelRotate : public eng::Behaviour {
public:
    eng::Ref<GameMove::PlayerCarMove> MoveController;
    float RotateSpeed = 12;
    eng::Vector3 Angle;

    void OnEnable() override { Angle = eng::Vector3::zero(); }
    void Update() override;
};
