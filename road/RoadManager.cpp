/*
 * Builds a strip of road segments and keeps it running ahead of the player cars. Init starts
 * Build, which lays or reuses one segment a frame and then calls the waiting callbacks; after that
 * Update moves the rearmost segment to the far end whenever the leading car has gone far enough.
 * Roads is kept in order from rear to far end, and MinRoadZ and MaxRoadZ hold the positions of its
 * two ends. A random rhythm hides some segments, and pickups are offered only on shown ones.
 */
#include "road/RoadManager.h"

#include <algorithm>

#include "core/SceneUnlockMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "road/BuffsMgr.h"
#include "road/BuildingMgr.h"
#include "road/PlayerCarsManager.h"

namespace GameRoad {

void RoadManager::Awake() {
    instance_ = this;
}

void RoadManager::OnDestroy() {
    // Clears the shared instance only if it is still this one, so a manager that has since taken
    // over keeps its place.
    if (instance_.get() == this) instance_.reset();
}

void RoadManager::Init(std::function<void()> completedAct) {
    // Keeps Update from moving segments while Build is still placing them.
    LoadCompleted = false;
    if (BuffsMgr* buffs = BuffsMgr::Instance()) buffs->Init();
    // A build already running would go on laying segments beside this one: it stops here, and
    // this build carries on over whatever segments it had made.
    if (build_) StopCoroutine(build_);
    build_ = {};
    LastHideRoadIndex = 0;
    RoadIndex = 0;
    // Callbacks queue up: those of a build stopped above stay in the list and are called when the
    // new build ends.
    if (completedAct) completedActs_.push_back(std::move(completedAct));
    build_ = StartCoroutine(Build());
}

std::string RoadManager::GetBuildingsId() const {
    return SceneUnlockMgr::Instance().SelectedScene() != SelectedScene::City ? "01002" : "01001";
}

void RoadManager::InitRoadUnits() {
    for (const auto& road : Roads)
        if (road) ShowInTheme(*road);
}

// Draws 1 to 3 and hides the segment once that many have been shown in a row. After one hidden at
// index 3, last is 4: segment 4 is always shown, 5 needs a draw of 2 or 3, 6 needs a 3, and 7 is
// always hidden. So two hidden ones never follow each other.
bool RoadManager::ShownByRhythm(int index, int& last) {
    int r = eng::Random::Range(1, 4);
    if (index - last < r) return true;
    last = index + 1;
    return false;
}

void RoadManager::ShowInTheme(Road& road) const {
    if (SceneUnlockMgr::Instance().SelectedScene() == SelectedScene::City)
        road.ShowCityRoad();
    else
        road.ShowFarmRoad();
}

// An empty list is a valid answer: Road then places no buildings.
std::vector<std::string> RoadManager::ThemeBuildings() const {
    BuildingMgr* buildings = BuildingMgr::Instance();
    if (!buildings) return {};
    return buildings->GetBuildingsPrefab(GetBuildingsId()).value_or(std::vector<std::string>{});
}

void RoadManager::OfferPickup(float segmentZ) const {
    if (BuffsMgr* buffs = BuffsMgr::Instance()) buffs->LoadBuffRandom({0, RoadY, segmentZ + 3});
}

Road* RoadManager::MakeSegment(int index) {
    if (RoadPrefab.empty()) {
        eng::Log::Error("road: no segment templates to build the road from");
        return nullptr;
    }
    const std::string& path =
        RoadPrefab[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(RoadPrefab.size())))];
    eng::GameObject* made = eng::Templates::Instantiate(path, transform());
    if (!made) return nullptr;  // the template's fault was logged
    Road* road = made->GetComponent<Road>();
    if (!road) {
        eng::Log::Error("road segment \"" + path + "\" left out: its template has no Road");
        eng::Destroy(made);
        return nullptr;
    }
    // Position and angle are set before road->Init, which places buildings from the anchors' world
    // positions.
    made->transform()->SetPosition({0, RoadY, FirstRoadZ + RoadSpace * static_cast<float>(index)});
    made->transform()->SetEulerAngles(eng::Vector3::zero());
    // Neighbouring segments get opposite traffic sides: even indexes 1, odd ones -1.
    road->Init(ThemeBuildings(), index % 2 == 0 ? 1 : -1, BuildingCount, MidSpace, BuildingSpace);
    // Refills the slot of a destroyed segment, so the order of Roads holds; otherwise the segment
    // goes on the end.
    if (static_cast<size_t>(index) < Roads.size())
        Roads[static_cast<size_t>(index)] = road;
    else
        Roads.emplace_back(road);
    return road;
}

eng::Routine RoadManager::Build() {
    MinRoadZ = FirstRoadZ;
    // With FirstRoadZ 0, RoadSpace 10 and a PreLoadCount of 5, the last segment stands at 40.
    MaxRoadZ = FirstRoadZ + RoadSpace * (PreLoadCount - 1);
    int last = 0;
    for (int i = 0; i < PreLoadCount; ++i) {
        if (i > 0) co_await eng::NextFrame();
        bool shown = ShownByRhythm(i, last);
        float z = FirstRoadZ + RoadSpace * static_cast<float>(i);
        // A segment left from an earlier build is reused in its present list order, whatever place
        // it had reached, and keeps its traffic side.
        Road* road = static_cast<size_t>(i) < Roads.size() ? Roads[static_cast<size_t>(i)].get() : nullptr;
        if (road) {
            if (shown) {
                ShowInTheme(*road);
                OfferPickup(z);
            } else {
                road->HideRoad();
            }
            road->Recycle({0, RoadY, z}, ThemeBuildings(), BuildingCount, MidSpace, BuildingSpace);
            continue;
        }
        if (shown) OfferPickup(z);
        road = MakeSegment(i);
        if (!road) continue;
        if (shown)
            ShowInTheme(*road);
        else
            road->HideRoad();
    }
    co_await eng::NextFrame();
    // Drops references to destroyed segments, so that Update starts with live ones.
    std::erase_if(Roads, [](const eng::Ref<Road>& r) { return !r; });
    PreLoadedBuildings = true;
    LoadCompleted = true;
    // Cleared before the callbacks run, so that one calling Init does not stop the routine it is
    // running in. The callbacks are moved out for the same reason: a new one then joins a fresh
    // list.
    build_ = {};
    std::vector<std::function<void()>> acts = std::move(completedActs_);
    completedActs_.clear();
    for (auto& act : acts)
        act();
}

void RoadManager::Update() {
    if (!LoadCompleted || Roads.empty()) return;
    // With no car moving the farthest position is kNoCar, far below any segment, so the strip
    // stands still. At most one segment moves per frame.
    if (!(PlayerCarsManager::Instance().GetFarestZPosition() > MinRoadZ + LoopSpace)) return;
    int r = eng::Random::Range(1, 4);
    eng::Ref<Road> rear = Roads.front();
    Roads.erase(Roads.begin());
    Roads.push_back(rear);
    MinRoadZ += RoadSpace;
    MaxRoadZ += RoadSpace;
    // The same rhythm as ShownByRhythm, with the state kept between frames. Both counters start at
    // 0, so the first segment moved is always shown.
    bool shown = RoadIndex - LastHideRoadIndex < r;
    if (shown) OfferPickup(MaxRoadZ);
    // The range and the counters move on even if this segment was destroyed, so the following ones
    // still get the right positions.
    if (Road* road = rear.get()) {
        road->Recycle({0, RoadY, MaxRoadZ}, ThemeBuildings(), BuildingCount, MidSpace, BuildingSpace);
        if (shown)
            ShowInTheme(*road);
        else
            road->HideRoad();
    }
    RoadIndex += 1;
    // RoadIndex has already moved on here, so this matches the index + 1 in ShownByRhythm and the
    // next segment is sure to be shown.
    if (!shown) LastHideRoadIndex = RoadIndex;
}

}  // namespace GameRoad

CARLOT_REGISTRATION {
    using GameRoad::RoadManager;
    eng::ComponentRegistry::Type<RoadManager>("RoadManager").Field("RoadPrefab", &RoadManager::RoadPrefab);
}
