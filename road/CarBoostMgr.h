#pragma once
// The run's shared fuel gauge: it starts at the fuel total and drains while the run plays, twice
// as fast while boost is held; the start gauge's reward adds a free extra boost during which
// nothing drains. BoostListener is the press-and-hold boost area, TapBoostTip the hint to tap it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

class CarBoostMgr : public eng::Behaviour {
public:
    static CarBoostMgr* Instance() { return instance_.get(); }

    bool UseOil = true;
    std::function<void()> OnUseBoost;
    std::function<void()> OnEndBoost;
    float TotalBoostTime = 0;
    float LeftBoost = 0;
    bool InUsingBoost = false;
    float BoostSpendRate = 1;
    bool InExtraBoost = false;
    bool InForceOutOfOil = false;

    // Share of the gauge left; 0 for a gauge that holds nothing.
    float BoostRate() const { return TotalBoostTime > 0 ? LeftBoost / TotalBoostTime : 0.0f; }

    void Init(float boostTime);
    bool UseBoost();
    void EndUseBoost();
    void StartExtraBoost(float boostTime, std::function<void()> extraBoostCompletedAct);
    void OnGetOilBuff();
    void ForceOutOfOil();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The run of the scene's level controller is playing.
    static bool RunPlaying();
    static inline eng::Ref<CarBoostMgr> instance_;
    eng::Tween extraBoost_;
};

class BoostListener : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    bool InBoosting = false;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
};

class TapBoostTip : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> HandTip;
    eng::Ref<eng::Transform> StartPosTrf;
    bool EnableHide = false;

    void ShowTip();
    void HideTip();
    void ShowHandTip();

    void OnEnable() override { EnableHide = false; }
    void LateUpdate() override;
};
