#pragma once
// The level controller of the main scene; absent while that scene is not loaded.
class PlayManager {
public:
    // PENDING: the controller of the loaded main scene; none until the level controller exists
    static PlayManager* Instance();

    // PENDING: every slot of the park board re-reads its record from the park store
    void RefleshPark();
};
