/*
 * Ties a car model to its driver type, shows one level of damage smoke at a time and turns wheels
 * by the mover's speed. Player cars enter PlayerCarsManager on waking and leave it on destruction,
 * so ControlType must be set before Awake and stay the same afterwards.
 */
#include "road/CarInfo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "road/Move.h"
#include "road/PlayerCarMove.h"
#include "road/PlayerCarsManager.h"

bool CarInfo::Release() const {
    // The order matters: the game object is asked for its state only after the component is known
    // to be alive.
    return !Destroyed && IsAlive() && !gameObject()->activeSelf();
}

float CarInfo::ZPosition() const {
    return transform()->position().z;
}

GameMove::PlayerCarInfo* CarInfo::PlayerCarInfo() const {
    return PlayerMove();
}

// Gives null for a car that no player drives, for an unset mover and for a mover of another kind,
// so callers must test the result.
GameMove::PlayerCarMove* CarInfo::PlayerMove() const {
    if (!IsPlayer()) return nullptr;
    GameMove::Move* move = Move.get();
    return move ? move->AsPlayerCarMove() : nullptr;
}

void CarInfo::Awake() {
    if (IsPlayer()) PlayerCarsManager::Instance().Registe(this);
}

void CarInfo::Start() {
    Destroyed = false;
}

void CarInfo::OnDestroy() {
    Destroyed = true;
    if (IsPlayer()) PlayerCarsManager::Instance().Remove(this);
}

void CarSmoke::Show(int id) {
    // Asking for the level already shown does nothing, which makes repeated calls cheap. Otherwise
    // exactly one object stays on: id 1 turns mid on and light and thick off.
    if (ShowSmokeId == id) return;
    ShowSmokeId = id;
    const eng::Ref<eng::GameObject>* smokes[] = {&LightSmoke, &MidSmoke, &ThickSmoke};
    for (int i = 0; i < 3; ++i)
        if (eng::GameObject* smoke = smokes[i]->get()) smoke->SetActive(i == id);
}

void WheelRotate::Update() {
    float speed = MoveController ? MoveController->MoveSpeed : 0.0f;
    // The remainder keeps the angle from growing without end: 355 + 12 * 1 = 367 becomes 7.
    // Without a mover the speed is 0 and the wheel holds its angle.
    Angle.x = std::fmod(Angle.x + RotateSpeed * speed, 360.0f);
    transform()->SetLocalEulerAngles(Angle);
}

CARLOT_REGISTER_COMPONENT(CarInfo, .Field("Move", &CarInfo::Move).Field("ControlType", &CarInfo::ControlType))
CARLOT_REGISTER_COMPONENT(CarSmoke, .Field("LightSmoke", &CarSmoke::LightSmoke)
                                        .Field("MidSmoke", &CarSmoke::MidSmoke)
                                        .Field("ThickSmoke", &CarSmoke::ThickSmoke))
CARLOT_REGISTER_COMPONENT(WheelRotate, .Field("MoveController", &WheelRotate::MoveController)
                                           .Field("RotateSpeed", &WheelRotate::RotateSpeed))
