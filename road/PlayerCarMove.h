#pragma once
// A player car on the road: it drives on its own until its fuel or durability is gone, speeds up
// while boost is held or a boost pickup works, takes fuel pickups, loses durability in traffic
// hits, shows damage smoke, and slows to a stop over 3 s when its fuel ends.
#include <string>

#include "engine/tween/Tween.h"
#include "road/CarInfo.h"
#include "road/Move.h"

namespace GameMove {

// What per-car status widgets read.
class PlayerCarInfo {
public:
    virtual ~PlayerCarInfo() = default;
    virtual float BloodRate() const = 0;  // durability left, 0..1
    virtual float OilRate() const = 0;    // fuel left, 0..1
    virtual std::string CarId() const = 0;
};

class PlayerCarMove : public Move, public PlayerCarInfo {
public:
    PlayerCarMove* AsPlayerCarMove() override { return this; }
    // Seconds of the slow-down to a stop once the fuel is gone.
    static constexpr float kOutOfOilSeconds = 3.0f;

    float BoostSpeed = 0.2f;
    bool UseOil = true;
    eng::Ref<eng::GameObject> BoostEffect;
    eng::Ref<CarSmoke> CarSmokeEffect;
    float Blood = 0, Oil = 0;
    float LeftBlood = 0, LeftOil = 0;
    float SpeedRate = 1;
    int SpeedIncDir = 0;
    float BoostSpeedRate = 1;
    float BoostBuffRate = 1;
    float OutOilSpeedRate = 1;
    float OilSpendRate = 1;
    float OriSpeed = 0.1f;
    std::string PlayerCarId;
    bool InBoosting = false;
    bool InBoostBuff = false;
    eng::Tween BuffDelayTween;

    float CurrentSpeed() const { return MoveSpeed; }

    void Init(const eng::Vector3& position, const eng::Vector3& angle) override;
    void InitCarInfo(float oil, float blood);
    void StartBoostSpeed();
    void EndBoostSpeed();
    void AddOilOnTiggerOilBuff();
    void BoostOnTriggerBoostBuff();
    // Stopped at the finish line.
    void SetStop();
    void OnOutOfOil();
    void SetSpeed();
    bool InOutOfOil() const { return slowingDown_; }

    void OnCollisionOtherCar(const eng::Collision& collision) override;

    float BloodRate() const override;
    float OilRate() const override;
    std::string CarId() const override { return PlayerCarId; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void RampSpeed();
    void BurnOil();
    void ShowSmoke();
    void ShowFlame(bool show);
    void EndBoostBuff();

    eng::Tween outOilTween_;
    bool slowingDown_ = false;  // the 3 s slow-down has started (it runs once per Init)
};

}  // namespace GameMove
