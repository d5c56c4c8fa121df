#pragma once
// The new tutorial: a saved step from 1 to 16 that the home screen, the add-car button, the park
// board's automatic merge and the play screen move on, and the panel that shows each step's hint.
class GameGuideMgr {
public:
    static GameGuideMgr& Instance();

    // The saved step "Guide_GuideStep" (default 1), written at once.
    int GuideStep() const;
    void SetGuideStep(int step);
    void AddGuideStep();
    bool GuideCompleted() const { return GuideStep() > 15; }
    // Reports the step, shows the tutorial panel and tells it the step.
    void ShowGuide();
};
