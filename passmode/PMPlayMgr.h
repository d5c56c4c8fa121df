#pragma once
// The run controller of the Pass-mode scene; absent while that scene is not loaded.
#include <optional>
#include <string>

#include "engine/core/Math.h"

class PMPlayMgr {
public:
    // PENDING: the controller of the loaded Pass scene; none until the Pass run controller exists
    static PMPlayMgr* Instance();

    // PENDING: the Pass run controller restores its park and prepares the next level
    void Init() {}
    // PENDING: the Pass scene's park board redraws every slot from the normal park store
    void RefleshPark();
    // PENDING: the Pass board's first empty unlocked slot (regular slots, then extra slots)
    std::optional<std::string> GetReleaseParkId();
    // PENDING: the canvas position of a Pass board slot's tip anchor plus the world offset
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset);
};
