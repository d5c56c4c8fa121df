#pragma once
// The fuel pickups of the Pass road: six on the road at a time, each farther from the last as more
// are laid, pooled once passed or taken (PMBuffMgr), and the pickup itself, which sways across the
// road and refills the car that drives into it (PMOilBuff).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PMOilBuff : public eng::Behaviour {
public:
    // Passed by more than this, a pickup returns to the pool.
    static constexpr float kPassedDistance = 20.0f;

    float MoveBound = 2.0f;
    int BuffMoveDir = 1;
    float MoveSpeed = 0.05f;
    float MovedDistance = 0;

    void Init(const eng::Vector3& position);
    void Hide();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
};

class PMBuffMgr : public eng::Behaviour {
public:
    static constexpr int OilBuffBaseCount = 6;

    static PMBuffMgr* Instance() { return instance_.get(); }

    std::string OilBuffPrefab;
    std::vector<eng::Ref<PMOilBuff>> OilBuffs;
    std::vector<eng::Ref<PMOilBuff>> RecycledOilBuffs;
    eng::Vector3 LatestOilPosition;
    int LatestOilIndex = 0;
    bool OilBuffsEnable = true;

    float cfg_fuel_A() const;
    float cfg_fuel_B() const;

    void Init(bool enable);
    void RecycleOilBuff(PMOilBuff* buff);
    // The gap before the n-th pickup since Init (n from 1).
    static float GetDistance(int n);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceNext();
    static inline eng::Ref<PMBuffMgr> instance_;
};
