#pragma once
// The park side of the old merge tutorial: it opens the tutorial panel, shows only the slots a
// step points at, and hands the panel their canvas positions. The panel calls back step by step.
#include "engine/core/Component.h"
#include "park/ParkManager.h"

class UIGuide;

class GuideMgr : public eng::Behaviour {
public:
    // The tutorial of the loaded scene, or nullptr.
    static GuideMgr* Instance();

    // The scene's park board.
    eng::Ref<ParkManager> ParkMgr;
    // The tutorial panel; it sets itself here when it is created.
    ::UIGuide* UIGuide = nullptr;

    void ShowGuide();
    void StartGuide_1();
    // The drag hint from "Park_4" to "Park_5".
    void StartGuide_2();
    void StartGuide_3();
    void StartGuide_4();
    void ShowAllParks();

    void Awake() override;
    void OnDestroy() override;
};
