#pragma once
// The Pass scene's road.
class PMRoadMgr {
public:
    // PENDING: the Pass scene's road manager; none until the Pass road exists
    static PMRoadMgr* Instance();
    // PENDING: puts every Pass road piece back in a row, dressed in the current theme
    void ResetRoads();
};
