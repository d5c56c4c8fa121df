#pragma once
// The endless road of the Pass scene: ten segments laid one after another from the start point and
// moved ahead of the car one a frame, each dressed for the current road theme (PMRoad).
#include <string>
#include <vector>

#include "core/RoadTree.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PMRoad : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> CityRoadUnit;
    eng::Ref<eng::GameObject> FarmRoadUnit;
    eng::Ref<::RoadTree> RoadTree;
    std::vector<eng::Ref<eng::Transform>> LeftBuildingsContent;
    std::vector<eng::Ref<eng::Transform>> RightBuildingsContent;

    void ResetRoad();
    void Start() override { ResetRoad(); }
};

class PMRoadMgr : public eng::Behaviour {
public:
    static constexpr int PreLoadCount = 10;
    // The car keeps about five segments ahead of it.
    static constexpr float kAheadSegments = 5.0f;

    static PMRoadMgr* Instance() { return instance_.get(); }

    std::string RoadPrefab;
    eng::Ref<eng::Transform> StartPositionTrf;
    std::vector<eng::Ref<PMRoad>> ExtraRoads;
    float RoadLength = 60.0f;
    std::vector<eng::Ref<eng::GameObject>> LoadedRoad;
    eng::Vector3 LatestRoadPosition;
    bool Inited = false;

    void Init();
    void ResetRoads();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Vector3 StartPosition() const;
    eng::Vector3 StartForward() const;
    static inline eng::Ref<PMRoadMgr> instance_;
};
