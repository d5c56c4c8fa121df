#pragma once
// The level controller of the main scene, a scene component; absent while that scene is not
// loaded. Only what the park and the pop-ups call is declared here.
#include "engine/core/Component.h"

class PlayManager : public eng::Behaviour {
public:
    // The controller of the loaded main scene, or nullptr.
    static PlayManager* Instance();

    // The numbered level being prepared or driven.
    int PlayingLv = 1;

    // PENDING: every slot of the park board re-reads its record from the park store
    void RefleshPark();
    // Prepares numbered level lv, waiting for the first tap.
    // PENDING: mode BaseLv, state WaitingToStart, target distance from the level table, finish flag placed
    void InitChallengePlay(int lv);

    void Awake() override;
    void OnDestroy() override;
};
