#pragma once
// The level controller of the Monster scene, a scene component; absent while that scene is not
// loaded. It hands the Monster economy's questions on to the scene's board (ParkMgr).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "road/GameState.h"

class MonsterParkManager;

class MonsterPlayMgr : public eng::Behaviour {
public:
    // The controller of the loaded Monster scene, or null.
    static MonsterPlayMgr* Instance();

    ::GameState GameState = ::GameState::WaitingToStart;
    eng::Ref<MonsterParkManager> ParkMgr;

    void Awake() override;
    void OnDestroy() override;

    // PENDING: the Monster main panel's tap-to-boost and perfect-start hints
    void ShowTapBoostTip() {}
    void HideTapBoostTip() {}
    void ShowPerfectTip() {}
    // PENDING: the rising level label on the Monster home panel
    void ShowLvUpTip(int /*clv*/, const eng::Vector3& /*uiPos*/) {}

    // The board's answers; nothing (or none) without a board.
    bool HasCarToMerge() const;
    bool InAutoMerge() const;
    void AutoMergeListener();
    void RefleshPark();
    std::optional<std::string> GetReleaseParkId() const;
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const;
};
