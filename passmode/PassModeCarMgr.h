#pragma once
// The run car of the Pass scene: it hands the car its drive-out, forwards the boost, keeps the
// combo of oncoming cars passed since the last hit, scores them, and tells the run controller
// once when the car has stopped for good. PMBoostListener is the touch area that boosts.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "passmode/PMCarMove.h"

class PMCamera;

enum class PMCarState { WaitingToStart = 0, PreMove = 1, Playing = 2, Finish = 3 };

class PassModeCarMgr : public eng::Behaviour {
public:
    // Fuel of a run's car, in seconds; also what the screens read before the car exists.
    static constexpr float kFullOil = 25.0f;
    static constexpr float kNearMissDistance = 2.0f;

    static PassModeCarMgr* Instance() { return instance_.get(); }

    eng::Ref<PassCarPreMove> PreMoveControl;
    eng::Ref<PMCamera> GameCamera;
    eng::Ref<eng::GameObject> PlayerControlCar;
    eng::Ref<PassCarMove> CarMoveInfo;
    PMCarState CarState = PMCarState::WaitingToStart;
    int ComboNoCollideTimes = 0;

    eng::Vector3 PlayerCarPosition() const;
    float LeftOil() const;
    float CarOilRate() const;
    float CarBloodRate() const;
    bool CarInSpeedUp() const;

    // Back to no car, waiting, combo 0 (the run controller's reset).
    void Reset();
    void Init(eng::GameObject* car, std::function<void()> onStartPlay);
    void OnSpeedUp();
    void OnSpeedDown();
    bool StopCar();
    void OnTimeOver();
    // The near-miss ray saw an oncoming car: the slow-down guide opens while the car boosts.
    void OnCheckSlowDown();
    void OnCarNearlyCollide(float distance);
    void OnCarCollide() { ComboNoCollideTimes = 0; }

    // Points of one passed oncoming car at combo c (c >= 1): a near miss or a plain pass.
    static int PassPoints(bool nearMiss, int combo);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<PassModeCarMgr> instance_;
};

class PMBoostListener : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
};
