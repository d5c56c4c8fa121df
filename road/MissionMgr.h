#pragma once
// The missions and their progress.

enum class MissionType {
    None = -1,
    mergeCar = 0,
    mergeCarLv = 1,
    breakRecord = 2,
    setNickName = 3,
    tryAutoMerge = 4,
    watchAds = 5,
    buyNewSkin = 6,
    touchFuel = 7,
    unlockPlace = 8,
};

class MissionMgr {
public:
    static MissionMgr& Instance();

    // PENDING: add the progress to every mission of that kind and save the missions
    void UpdateMissionProgress(MissionType mt, int incProgress);
    // PENDING: load the missions table and the saved progress
    void Init() {}
};
