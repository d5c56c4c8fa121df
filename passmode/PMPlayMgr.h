#pragma once
// The run controller of the Pass-mode scene; absent while that scene is not loaded.
class PMPlayMgr {
public:
    // PENDING: the controller of the loaded Pass scene; none until the Pass run controller exists
    static PMPlayMgr* Instance();

    // PENDING: the Pass scene's park board redraws every slot from the normal park store
    void RefleshPark();
};
