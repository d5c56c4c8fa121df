#pragma once
// The level controller of the main scene, a scene component; absent while that scene is not
// loaded. Only what the park and the pop-ups call is declared here.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "park/ParkingCarCoinInfo.h"

class PlayManager : public eng::Behaviour {
public:
    // The controller of the loaded main scene, or nullptr.
    static PlayManager* Instance();

    // The numbered level being prepared or driven.
    int PlayingLv = 1;

    // PENDING: every slot of the park board re-reads its record from the park store
    void RefleshPark();
    // PENDING: the park board's first empty unlocked slot (main slots, then extra slots)
    std::optional<std::string> GetReleaseParkId();
    // PENDING: the canvas position of a slot's tip anchor plus the world offset (zero for an unknown slot)
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset);
    // PENDING: the home screen's coin pop-up over a paying slot, while the home screen is shown
    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif);
    // PENDING: the home screen's rising "Lv" label of a merged car at a canvas position
    void ShowLvUpTip(int clv, const eng::Vector3& uiPos);
    // PENDING: the canvas position (x, y, 0) of a world position; the zero vector until then
    eng::Vector3 ExchangeParkCarUIPosition(const eng::Vector3& worldPos);
    // PENDING: whether two slots of the board hold equal cars below the top level
    bool HasCarToMerge();
    // PENDING: whether the board is running an automatic merge
    bool InAutoMerge();
    // Prepares numbered level lv, waiting for the first tap.
    // PENDING: mode BaseLv, state WaitingToStart, target distance from the level table, finish flag placed
    void InitChallengePlay(int lv);

    void Awake() override;
    void OnDestroy() override;
};
