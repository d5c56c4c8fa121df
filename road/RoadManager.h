#pragma once
// The main scene's road: its segments are (re)built in the current theme.
#include <functional>

class RoadManager {
public:
    // PENDING: the main scene's road builder; none until the road exists
    static RoadManager* Instance();
    // PENDING: rebuilds the ten road segments, one per frame, in the current theme, then runs completedAct
    void Init(std::function<void()> completedAct);
};
