#pragma once
// One road segment: its street with the traffic spawners at both ends and the end colliders that
// take traffic off the road, its building anchors and tree slots, and its City and Farm dressing.
#include <string>
#include <vector>

#include "core/RoadTree.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace GameRoad {

class Road : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> AiCreatorLeft;
    std::vector<eng::Ref<eng::GameObject>> AiCreatorRight;
    eng::Ref<::RoadTree> RoadTree;
    eng::Ref<eng::GameObject> LeftEndCollider;
    eng::Ref<eng::GameObject> RightEndCollider;
    std::vector<eng::Ref<eng::GameObject>> BuildingsStartPosition;
    eng::Ref<eng::GameObject> FarmRoadUnits;
    eng::Ref<eng::GameObject> CityRoadUnits;
    int AiDirType = 1;

    float ZPosition() const;

    void Init(const std::vector<std::string>& buildingsPrefab, int aiDirType, int count, float midSpace,
              float buildingSpace);
    void Recycle(const eng::Vector3& position, const std::vector<std::string>& buildingsPrefab, int count,
                 float midSpace, float buildingSpace);
    void ShowCityRoad();
    void ShowFarmRoad();
    void HideRoad();
    // -1: the left spawners on, +1: the right ones, 0: all off.
    void SetAiCreatorState(int state);
    void DestroyBuildings(eng::GameObject* content);

private:
    void SetBuildingOnRoad(eng::GameObject* anchor, const std::vector<std::string>& templates, int count,
                           float midSpace, float buildingSpace);
    void SetBuildingOffset(eng::GameObject* anchor, const std::vector<std::string>& templates, int n, int dir,
                           float midSpace, float buildingSpace);
    eng::Routine DestroyOneAFrame(std::vector<eng::Ref<eng::GameObject>> old);
};

}  // namespace GameRoad
