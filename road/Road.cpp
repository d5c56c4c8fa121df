/*
 * Dresses one road segment: it switches the traffic spawners, lays out rows of buildings at the
 * anchors and shows the City or the Farm units. Init sets up a fresh segment and fixes its traffic
 * side; Recycle moves a used one and swaps its buildings but keeps that side. The show and hide
 * methods can then be called repeatedly, since they read the stored side and never change it.
 * Building layout works in world positions, so a segment must stand in its final place before Init
 * or Recycle lays it out.
 */
#include "road/Road.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "road/BuildingMgr.h"

namespace GameRoad {

namespace {
// An unset reference is passed over, so a segment template may leave out any of these parts.
void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

float Road::ZPosition() const {
    return transform()->position().z;
}

void Road::Init(const std::vector<std::string>& buildingsPrefab, int aiDirType, int count, float midSpace,
                float buildingSpace) {
    SetAiCreatorState(aiDirType);
    SetActive(LeftEndCollider, aiDirType == -1);
    SetActive(RightEndCollider, aiDirType == 1);
    for (const auto& anchor : BuildingsStartPosition)
        if (anchor) SetBuildingOnRoad(anchor.get(), buildingsPrefab, count, midSpace, buildingSpace);
    // Kept so that ShowCityRoad and ShowFarmRoad can turn the right spawners back on after
    // HideRoad.
    AiDirType = aiDirType;
    if (RoadTree) RoadTree->LoadTrees();
}

void Road::Recycle(const eng::Vector3& position, const std::vector<std::string>& buildingsPrefab, int count,
                   float midSpace, float buildingSpace) {
    // The move comes first because the new buildings are placed from the anchors' world positions.
    transform()->SetPosition(position);
    for (const auto& anchorRef : BuildingsStartPosition) {
        eng::GameObject* anchor = anchorRef.get();
        if (!anchor) continue;
        // The old buildings go out of sight at once and are destroyed one a frame, to spread the cost.
        std::vector<eng::Ref<eng::GameObject>> old;
        for (eng::Transform* child : anchor->transform()->children()) {
            // Buildings already being destroyed may still be listed as children. The old ones are
            // collected before SetBuildingOnRoad runs, so the new ones are not swept up with them.
            if (child->gameObject()->isDestroying()) continue;
            child->gameObject()->SetActive(false);
            old.emplace_back(child->gameObject());
        }
        if (!old.empty()) StartCoroutine(DestroyOneAFrame(std::move(old)));
        SetBuildingOnRoad(anchor, buildingsPrefab, count, midSpace, buildingSpace);
    }
    if (RoadTree) RoadTree->LoadTrees();
}

// The list is taken by value because the routine outlives the call that started it. A building may
// be collected again by a later Recycle, so each reference is tested before use.
eng::Routine Road::DestroyOneAFrame(std::vector<eng::Ref<eng::GameObject>> old) {
    for (const auto& building : old) {
        if (building) eng::Destroy(building.get());
        co_await eng::NextFrame();
    }
}

void Road::ShowCityRoad() {
    SetActive(CityRoadUnits, true);
    SetActive(FarmRoadUnits, false);
    SetAiCreatorState(AiDirType);
}

void Road::ShowFarmRoad() {
    SetActive(FarmRoadUnits, true);
    SetActive(CityRoadUnits, false);
    SetAiCreatorState(AiDirType);
}

void Road::HideRoad() {
    SetActive(CityRoadUnits, false);
    SetActive(FarmRoadUnits, false);
    // Passes 0 without touching AiDirType, so the segment remembers its traffic side while hidden.
    SetAiCreatorState(0);
}

void Road::SetAiCreatorState(int state) {
    for (const auto& spawner : AiCreatorLeft)
        SetActive(spawner, state == -1);
    for (const auto& spawner : AiCreatorRight)
        SetActive(spawner, state == 1);
}

void Road::DestroyBuildings(eng::GameObject* content) {
    if (!content) return;
    // Works on a copy, because DestroyImmediate takes children out of the list being walked.
    std::vector<eng::Transform*> children = content->transform()->children();
    for (eng::Transform* child : children)
        eng::DestroyImmediate(child->gameObject());
}

// Splits the buildings over the two sides of the anchor, rounding the first half down: a count of
// 5 puts 2 on the +x side and 3 on the -x side.
void Road::SetBuildingOnRoad(eng::GameObject* anchor, const std::vector<std::string>& templates, int count,
                             float midSpace, float buildingSpace) {
    int h = static_cast<int>(static_cast<float>(count) * 0.5f);
    SetBuildingOffset(anchor, templates, h, 1, midSpace, buildingSpace);
    SetBuildingOffset(anchor, templates, count - h, -1, midSpace, buildingSpace);
}

// Lays a row outward from the middle gap, edge to edge with buildingSpace between. With midSpace
// 20, buildingSpace 2 and widths 6 and 10, offset starts at 8; the first centre is 8 + 3 + 2 = 13,
// spanning 10 to 16, and the second is 13 + 8 + 2 = 23, spanning 18 to 28. A dir of -1 mirrors
// this.
void Road::SetBuildingOffset(eng::GameObject* anchor, const std::vector<std::string>& templates, int n,
                             int dir, float midSpace, float buildingSpace) {
    // Without templates there is nothing to pick, and the random index below would have no valid
    // value.
    if (templates.empty()) return;
    eng::Transform* a = anchor->transform();
    float side = static_cast<float>(dir);
    // The loop adds buildingSpace before every building, so it is taken off here to put the first
    // one's inner edge exactly at half of midSpace.
    float offset = (midSpace * 0.5f - buildingSpace) * side;
    float previousWidth = 0;
    for (int i = 0; i < n; ++i) {
        const std::string& path =
            templates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(templates.size())))];
        eng::GameObject* building = eng::Templates::Instantiate(path, a);
        // A failed building leaves offset and previousWidth alone, so the next one takes its place
        // and no hole appears.
        if (!building) continue;
        building->transform()->SetLocalEulerAngles(eng::Vector3::zero());
        SizeInfo* size = building->GetComponent<SizeInfo>();
        // Without a SizeInfo the building counts as having no width or depth, and the next one is
        // spaced as if it were a point.
        eng::Vector3 s = size ? size->ObjectSize() : eng::Vector3::zero();
        float x = offset + ((previousWidth + s.x) * 0.5f + buildingSpace) * side;
        // Pushed forward by half its depth, so that the building's near edge, not its centre, lies
        // on the anchor's line.
        building->transform()->SetPosition(a->position() + eng::Vector3(x, 0, 0) +
                                           a->forward() * (s.z * 0.5f));
        previousWidth = s.x;
        offset = building->transform()->position().x - a->position().x;
    }
}

}  // namespace GameRoad

CARLOT_REGISTRATION {
    using GameRoad::Road;
    eng::ComponentRegistry::Type<Road>("Road")
        .Field("AiCreatorLeft", &Road::AiCreatorLeft)
        .Field("AiCreatorRight", &Road::AiCreatorRight)
        .Field("RoadTree", &Road::RoadTree)
        .Field("LeftEndCollider", &Road::LeftEndCollider)
        .Field("RightEndCollider", &Road::RightEndCollider)
        .Field("BuildingsStartPosition", &Road::BuildingsStartPosition)
        .Field("FarmRoadUnits", &Road::FarmRoadUnits)
        .Field("CityRoadUnits", &Road::CityRoadUnits)
        .Field("AiDirType", &Road::AiDirType);
}
