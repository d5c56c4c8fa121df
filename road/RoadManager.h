#pragma once
// The endless road of the main scene: ten segments one after another along +z; whenever the
// farthest moving player car is more than 150 units past the rearmost segment, that segment moves
// to the front and is dressed anew (buildings, trees, a shown street with traffic or a bare
// stretch, maybe a pickup).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "road/Road.h"

namespace GameRoad {

class RoadManager : public eng::Behaviour {
public:
    static RoadManager* Instance() { return instance_.get(); }

    static constexpr int PreLoadCount = 10;
    static constexpr float RoadSpace = 35;
    static constexpr float LoopSpace = 150;
    static constexpr float FirstRoadZ = 30;
    static constexpr float RoadY = 0.02f;
    static constexpr int BuildingCount = 2;
    static constexpr float MidSpace = 20;
    static constexpr float BuildingSpace = 20;

    std::vector<std::string> RoadPrefab;  // segment templates
    std::vector<eng::Ref<Road>> Roads;    // rearmost first
    float MinRoadZ = FirstRoadZ;
    float MaxRoadZ = FirstRoadZ + RoadSpace * (PreLoadCount - 1);
    int RoadId = 0;
    bool PreLoadedBuildings = false;
    bool LoadCompleted = false;
    int LastHideRoadIndex = 0;
    int RoadIndex = 0;

    // (Re)builds the road, one segment a frame; completedAct (may be empty) runs when it ends. A call
    // while a build runs stops that build and starts again over the segments already made; the
    // stopped build's completedAct then runs when the new one ends.
    void Init(std::function<void()> completedAct);
    std::string GetBuildingsId() const;
    void InitRoadUnits();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine Build();
    // Shown segments come in runs of one to three between single hidden ones.
    static bool ShownByRhythm(int index, int& last);
    void ShowInTheme(Road& road) const;
    std::vector<std::string> ThemeBuildings() const;
    Road* MakeSegment(int index);
    void OfferPickup(float segmentZ) const;

    eng::RoutineHandle build_;
    std::vector<std::function<void()>> completedActs_;
    static inline eng::Ref<RoadManager> instance_;
};

}  // namespace GameRoad
