/*
 * Keeps the road going by recycling a fixed row of segments. The first Init builds the row from
 * one prefab, and later calls put the same pieces back and dress them again. During a run, Update
 * takes the rear segment and sets it at LatestRoadPosition, the next free place. LoadedRoad is
 * ordered from rear to front, so the list and that position must move together. PMRoad dresses a
 * single segment to suit the selected scene.
 */
#include "passmode/PMRoadMgr.h"

#include <cmath>

#include "core/SceneUnlockMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "passmode/PassModeCarMgr.h"
#include "road/BuildingMgr.h"

// ---- one segment

void PMRoad::ResetRoad() {
    const bool farm = SceneUnlockMgr::Instance().SelectedScene() == SelectedScene::Farm;
    if (FarmRoadUnit) FarmRoadUnit->SetActive(farm);
    if (CityRoadUnit) CityRoadUnit->SetActive(!farm);
    if (RoadTree) RoadTree->LoadTrees();
    BuildingMgr* buildings = BuildingMgr::Instance();
    std::optional<std::vector<std::string>> group =
        buildings ? buildings->GetBuildingsPrefab(farm ? "01002" : "01001") : std::nullopt;
    // With no building group, the buildings already standing are left as they are.
    if (!group || group->empty()) return;
    auto dress = [&](const std::vector<eng::Ref<eng::Transform>>& slots) {
        for (const auto& slot : slots) {
            // Drawn before the slot test, so a missing slot still uses up one random pick. The
            // upper bound is the group size and the result is used as an index, so the range must
            // exclude it.
            const std::string& pick =
                (*group)[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(group->size())))];
            if (!slot) continue;  // a missing building slot is skipped
            // The old building goes at once, so dressing a segment again does not stack a second
            // one in the slot.
            if (slot->childCount() > 0) eng::DestroyImmediate(slot->GetChild(0)->gameObject());
            if (eng::GameObject* b = eng::Templates::Instantiate(pick, slot.get()))
                b->transform()->SetLocalPosition(eng::Vector3::zero());
        }
    };
    dress(LeftBuildingsContent);
    dress(RightBuildingsContent);
}

// ---- the road

void PMRoadMgr::Awake() {
    instance_ = this;
}

void PMRoadMgr::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

eng::Vector3 PMRoadMgr::StartPosition() const {
    return StartPositionTrf ? StartPositionTrf->position() : transform()->position();
}

eng::Vector3 PMRoadMgr::StartForward() const {
    return StartPositionTrf ? StartPositionTrf->forward() : transform()->forward();
}

void PMRoadMgr::Init() {
    // Segments are created once; a repeated Init must not add another row on top of the first.
    if (Inited) {
        ResetRoads();
        return;
    }
    const eng::Vector3 start = StartPosition(), forward = StartForward();
    for (int i = 0; i < PreLoadCount; ++i) {
        eng::GameObject* road = eng::Templates::Instantiate(RoadPrefab, transform());
        if (!road) break;  // the template's fault was logged
        // With a length of 50, the segments stand 0, 50, 100 and so on from the start, and the
        // next free place follows the last.
        road->transform()->SetPosition(start + forward * (static_cast<float>(i) * RoadLength));
        road->transform()->SetRotation(eng::Quaternion::identity());
        LoadedRoad.emplace_back(road);
    }
    LatestRoadPosition = start + forward * (PreLoadCount * RoadLength);
    Inited = true;
}

void PMRoadMgr::ResetRoads() {
    const eng::Vector3 start = StartPosition(), forward = StartForward();
    int i = 0;
    for (const auto& road : LoadedRoad) {
        if (!road) continue;
        // The index counts only segments that still exist, so a lost one leaves no gap between the
        // others.
        road->transform()->SetPosition(start + forward * (static_cast<float>(i++) * RoadLength));
        road->transform()->SetRotation(eng::Quaternion::identity());
        if (auto* segment = road->GetComponent<PMRoad>()) segment->ResetRoad();
    }
    LatestRoadPosition = start + forward * (PreLoadCount * RoadLength);
    for (const auto& extra : ExtraRoads)
        if (extra) extra->ResetRoad();
}

void PMRoadMgr::Update() {
    if (LoadedRoad.empty()) return;
    PassModeCarMgr* mgr = PassModeCarMgr::Instance();
    const float x = mgr ? mgr->PlayerCarPosition().x : 0.0f;
    const float lx = LatestRoadPosition.x;
    // Looks ahead along x only, so a segment moves before the car reaches the end of the row.
    const bool near = std::fabs(x - lx) <= kAheadSegments * RoadLength;
    // Catches a car that has gone beyond the end by more than the look-ahead range, where the
    // distance test alone would stop recycling. One segment moves per frame.
    const bool passed = mgr && mgr->CarState == PMCarState::Playing && std::fabs(x) >= std::fabs(lx);
    if (!near && !passed) return;
    // The segment farthest behind goes to the front, keeping its dressing.
    eng::Ref<eng::GameObject> road = LoadedRoad.front();
    LoadedRoad.erase(LoadedRoad.begin());
    LoadedRoad.push_back(road);
    if (road) road->transform()->SetPosition(LatestRoadPosition);
    LatestRoadPosition = LatestRoadPosition + StartForward() * RoadLength;
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PMRoad>("PMRoad")
        .Field("CityRoadUnit", &PMRoad::CityRoadUnit)
        .Field("FarmRoadUnit", &PMRoad::FarmRoadUnit)
        .Field("RoadTree", &PMRoad::RoadTree)
        .Field("LeftBuildingsContent", &PMRoad::LeftBuildingsContent)
        .Field("RightBuildingsContent", &PMRoad::RightBuildingsContent);
    eng::ComponentRegistry::Type<PMRoadMgr>("PMRoadMgr")
        .Field("RoadPrefab", &PMRoadMgr::RoadPrefab)
        .Field("StartPositionTrf", &PMRoadMgr::StartPositionTrf)
        .Field("ExtraRoads", &PMRoadMgr::ExtraRoads)
        .Field("RoadLength", &PMRoadMgr::RoadLength);
}
