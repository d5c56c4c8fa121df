#pragma once
// The traffic of the Pass road: two streams (cars driving the player's way and oncoming cars),
// each topped up ahead of the player one car a frame up to seven and thinned 40 behind it, and
// the idle scenery cars that drive past the park before a run. Every car touched while either
// side drives is wrecked: it stops and is thrown by a random push.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "passmode/PMCarMove.h"

// What the three traffic movers share: the wreck on touch and the single destroy.
class PMTrafficCarMove : public PMCarMove {
public:
    // The random push of a wreck: side factor a, away factor b, lift h.
    struct PushFactors {
        float a = 0, b = 0, h = 0;
    };

    bool Destroyed = false;

    void DestroyCar();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

protected:
    // Drawn in the order a, b, h; the player's car is on its own layer.
    virtual PushFactors DrawPush(bool otherIsPlayer) const;
    virtual void OnBroken() {}
};

class PMPositiveAICarMove : public PMTrafficCarMove {
public:
    static constexpr float kYaw = -90.0f;
    void Init(const eng::Vector3& position);
    void Update() override;

protected:
    void OnBroken() override;
};

class PMRelativeAICarMove : public PMTrafficCarMove {
public:
    static constexpr float kYaw = 90.0f;
    void Init(const eng::Vector3& position);
    void Update() override;

protected:
    PushFactors DrawPush(bool otherIsPlayer) const override;
    void OnBroken() override;
};

class PMSceneAiCarMove : public PMTrafficCarMove {
public:
    static constexpr float kIdleSpeed = 0.3f;
    static constexpr float kRunSpeed = 0.45f;
    void Init(const eng::Vector3& position, const eng::Vector3& angles);
    void Update() override;
};

class PMAICarMgr : public eng::Behaviour {
public:
    static constexpr int kMaxMovingCars = 7;
    static constexpr float kBehindDistance = 40.0f;

    static PMAICarMgr* Instance() { return instance_.get(); }

    std::vector<std::string> PositiveAICarsPrefab;
    std::vector<std::string> RelativeAICarsPrefab;
    float PositiveZposition = 30.0f;
    float RelativeZPosition = 24.0f;
    std::vector<eng::Ref<PMPositiveAICarMove>> MovingPositiveAiCars, BrokenPositiveAiCars;
    std::vector<eng::Ref<PMRelativeAICarMove>> MovingRelativeAiCars, BrokenRelativeAiCars;

    void Init();
    void OnPositiveAiCarOutOfView(PMPositiveAICarMove* car);
    void OnRelativeAiCarOutOfView(PMRelativeAICarMove* car);
    void OnPositiveAiCarBroken(PMPositiveAICarMove* car);
    void OnRelativeAiCarBroken(PMRelativeAICarMove* car);

    // Whether a stream car is more than 40 behind the player's car and should go.
    static bool FallenBehind(const eng::Vector3& car);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class Car>
    void TopUp(std::vector<eng::Ref<Car>>& moving, const std::vector<std::string>& prefabs, float firstGap,
               float lane, float minGap, float maxGap, float towardFarthest);

    bool loggedEmpty_ = false;
    static inline eng::Ref<PMAICarMgr> instance_;
};

class PMSceneCarsMgr : public eng::Behaviour {
public:
    static constexpr float kSpawnInterval = 1.5f;
    static constexpr float kLifeDistance = 85.0f;

    std::vector<std::string> CarsPrefab;
    std::vector<eng::Ref<eng::Transform>> Cars;
    float TimeClock = 2.0f;
    bool CreateActive = true;

    void Init();
    void Update() override;
};
