#pragma once
// The level controller of the Monster scene; absent while that scene is not loaded.
#include "road/GameState.h"

class MonsterPlayMgr {
public:
    // PENDING: the controller of the loaded Monster scene; none until the Monster level run exists
    static MonsterPlayMgr* Instance() { return nullptr; }

    ::GameState GameState = ::GameState::WaitingToStart;

    // PENDING: whether two slots of the Monster board hold equal trucks below the top level
    bool HasCarToMerge() { return false; }
    // PENDING: whether the Monster board has automatic merges pending
    bool InAutoMerge() { return false; }
    // PENDING: the Monster main panel's tap-to-boost and perfect-start hints
    void ShowTapBoostTip() {}
    void HideTapBoostTip() {}
    void ShowPerfectTip() {}
};
