#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include <string>

#include "engine/core/Singleton.h"

class JourneyPictureMgr {
public:
    static JourneyPictureMgr& Instance() { return eng::Lazy<JourneyPictureMgr>::Get(); }
    // PENDING: the journey pictures and their saved unlock progress
    void Init() {}
    // PENDING: a won new level unlocks the next part of the current picture
    void UpdateInfoOnGameWin() {}
    // PENDING: a lost level shows the current picture without unlocking
    void UpdateInfoOnGameFailed() {}
    // PENDING: whether a picture is still being unlocked; none until the pictures exist
    bool HasPictureToUnlock() const { return false; }
    // PENDING: the sprite of the picture in the last snapshot
    std::string CurPictureImg() const { return {}; }
    // PENDING: the index (0 to 3) of that picture's next locked part
    int CurPictureWaitingUnlockPart() const { return 0; }
};
