#pragma once
// The level controller of the main scene; absent while that scene is not loaded.
#include "engine/core/Math.h"

class PlayManager {
public:
    // PENDING: the controller of the loaded main scene; none until the level controller exists
    static PlayManager* Instance();

    // PENDING: every slot of the park board re-reads its record from the park store
    void RefleshPark();
    // PENDING: the home screen's rising "Lv" label of a merged car at a canvas position
    void ShowLvUpTip(int clv, const eng::Vector3& uiPos);
    // PENDING: the canvas position (x, y, 0) of a world position; the zero vector until then
    eng::Vector3 ExchangeParkCarUIPosition(const eng::Vector3& worldPos);
};
