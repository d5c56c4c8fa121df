#pragma once
// The new tutorial's step, saved as "Guide_GuideStep".
class GameGuideMgr {
public:
    static GameGuideMgr& Instance();
    // The saved step (default 1).
    int GuideStep() const;
    // PENDING: reports the step and shows the tutorial panel at it
    void ShowGuide();
};
