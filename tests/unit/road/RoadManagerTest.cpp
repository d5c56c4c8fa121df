// The endless road: the rhythm of shown and bare segments, rebuilds, building placement, and the
// traffic spawners of the streets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/EndCollider.h"
#include "engine/physics/Collider.h"
#include "road/AiCarsCreator.h"
#include "road/BuildingMgr.h"
#include "road/PlayerCarsManager.h"
#include "road/RoadManager.h"
#include "tests/support/RoadTest.h"

namespace {

using GameRoad::Road;
using GameRoad::RoadManager;

class RoadManagerTest : public RoadTest {
protected:
    static RoadManager* Manager() { return RoadManager::Instance(); }
    // A street has a city set and a farm set, and either one being active makes the segment shown;
    // a bare segment has both off.
    static bool Shown(const Road& road) {
        return road.CityRoadUnits->activeSelf() || road.FarmRoadUnits->activeSelf();
    }
    // Every Road in the scene is counted, not just those the manager lists. A multiset keeps equal
    // positions, so a segment left over from an earlier build shows up as an extra entry.
    static std::multiset<float> SegmentZs() {
        std::multiset<float> zs;
        for (Road* road : All<Road>())
            zs.insert(road->ZPosition());
        return zs;
    }
    // Ten positions from 30 to 345, the last being 30 + 35 * 9. They are whole numbers that a
    // float holds exactly, so comparing them without a tolerance works.
    static std::multiset<float> ExpectedZs() {
        std::multiset<float> zs;
        for (int i = 0; i < 10; ++i)
            zs.insert(30.0f + 35.0f * i);
        return zs;
    }
    bool WaitForRoad() {
        return RunUntil([] { return Manager()->LoadCompleted; }, 30);
    }
    // A spawner of its own on a bare street holder, switched off until the test starts it.
    AiCarsCreator* Spawner(int count) {
        // The spawner needs a parent of its own because its cars are put beside it, not below it.
        eng::GameObject* street = eng::GameObject::Create("Street");
        eng::GameObject* go = eng::GameObject::Create("Spawner", street->transform());
        // Switched off before the component is added, so that it cannot start sending cars before
        // its prefab and count are set.
        go->SetActive(false);
        // At z 500 the spawner is beyond the built road, whose last segment is at 345. The turn by
        // 90 degrees makes it face along positive x, across the street.
        go->transform()->SetPosition({-20, 0.02f, 500});
        go->transform()->SetEulerAngles({0, 90, 0});
        auto* spawner = go->AddComponent<AiCarsCreator>();
        spawner->CarsPrefab = {"Road/Traffic/Sedan"};
        spawner->CreateCarsCount = count;
        return spawner;
    }
};

}  // namespace

TEST_F(RoadManagerTest, ShownSegmentsComeInRunsOfOneToThreeBetweenSingleBareOnes) {
    SetRemote("cfg_randomBuff_enable", "0");
    OpenMainScene();
    NoTraffic();
    ShortLevels(100000);
    StartLevel(1);
    std::vector<bool> shown;
    for (const auto& road : Manager()->Roads)
        shown.push_back(Shown(*road));
    EXPECT_TRUE(shown.front()) << "a build starts with a shown segment";
    // A car far ahead pulls the road after it, one segment a frame.
    GameMove::PlayerCarMove* car = Cars().front();
    // The car is moved again each frame relative to the current MinRoadZ, which grows as segments
    // are recycled, so it stays 200 ahead. The segment just moved is then the last in Roads, and
    // its look is added to the record.
    for (int i = 0; i < 120; ++i) {
        car->transform()->SetPosition({-2.6f, 0.05f, Manager()->MinRoadZ + 200});
        Frames(1);
        shown.push_back(Shown(*Manager()->Roads.back()));
    }
    // The recycling keeps a rhythm of its own, started afresh with the level: a run may go on from
    // the built segments into the recycled ones, so each part is checked by itself.
    const size_t built = Manager()->Roads.size();
    int run = 0, bare = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Without this reset, three shown segments at the end of the build followed by one
        // recycled shown segment would count as a run of four.
        if (i == built) run = 0;
        if (shown[i]) {
            ++run;
            EXPECT_LE(run, 3) << "four shown segments in a row at " << i;
            continue;
        }
        ++bare;
        // The last entry has no successor and passes. This check does cross from the built part
        // into the recycled one.
        EXPECT_TRUE(i + 1 >= shown.size() || shown[i + 1]) << "two bare segments in a row at " << i;
        run = 0;
    }
    // With at most three shown segments per bare one, some 130 entries hold about 30 bare ones, so
    // the bound is loose and mainly proves that bare segments do occur.
    EXPECT_GT(bare, 10);
}

TEST_F(RoadManagerTest, ASecondBuildWhileOneRunsStartsAgainWithoutDoublingTheRoad) {
    // The scene is opened without waiting for the road, so that the next calls to Init land in the
    // middle of a build.
    OpenMainScene(false);
    Frames(4);  // the first build is under way
    ASSERT_FALSE(Manager()->LoadCompleted);
    int done = 0;
    Manager()->Init([&] { ++done; });
    Frames(3);
    Manager()->Init([&] { done += 10; });
    // Twelve frames have now passed since the second build was asked for, enough for it to finish
    // had it not been replaced, but only nine since the third.
    Frames(9);
    EXPECT_FALSE(Manager()->LoadCompleted) << "only the last build ends the work, ten frames after it began";
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(WaitForRoad());
    // The callbacks add 1 and 10, so the sum tells them apart: 10 would mean the replaced caller
    // was dropped, and 12 that it was called twice.
    EXPECT_EQ(done, 11) << "every caller hears the road is built, once";
    EXPECT_EQ(Manager()->Roads.size(), 10u);
    EXPECT_EQ(SegmentZs(), ExpectedZs());

    // The same for rebuilds, twice in one frame.
    Manager()->Init(nullptr);
    Manager()->Init(nullptr);
    ASSERT_TRUE(WaitForRoad());
    EXPECT_EQ(SegmentZs(), ExpectedZs());
    EXPECT_FLOAT_EQ(Manager()->MinRoadZ, 30);
    EXPECT_FLOAT_EQ(Manager()->MaxRoadZ, 345);
}

TEST_F(RoadManagerTest, BuildingsStandTenUnitsOffTheirAnchorAndTheOldOnesGoOneAFrame) {
    OpenMainScene();
    Road* road = Manager()->Roads.front().get();
    for (const auto& anchor : road->BuildingsStartPosition) {
        ASSERT_EQ(anchor->transform()->childCount(), 2);
        const eng::Vector3 a = anchor->transform()->position();
        for (eng::Transform* b : anchor->transform()->children()) {
            const eng::Vector3 size = b->GetComponent<SizeInfo>()->ObjectSize();
            // Distance from the anchor to the building's nearer side: a building 8 wide with its
            // centre 14 away gives 14 - 4 = 10. The absolute value lets one formula serve
            // buildings on both sides.
            const float near = std::fabs(b->position().x - a.x) - size.x / 2;
            EXPECT_NEAR(near, 10, 1e-3f);
            EXPECT_NEAR(b->position().z, a.z + size.z / 2, 1e-3f);
        }
    }
    // A rebuild puts new buildings up at once and takes the old ones out of sight, destroying
    // them one a frame.
    eng::Transform* anchor = road->BuildingsStartPosition.front()->transform();
    Manager()->Init(nullptr);
    // Counted before any frame runs, so the anchor still holds the old buildings, now inactive,
    // next to the two new active ones.
    int shown = 0;
    for (eng::Transform* b : anchor->children())
        shown += b->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_GT(anchor->childCount(), 2);
    // Two old buildings at one a frame need two frames, which leaves just the new pair.
    Frames(2);
    EXPECT_EQ(anchor->childCount(), 2);
}

TEST_F(RoadManagerTest, TheThemeChoosesTheBuildingGroup) {
    OpenMainScene();
    EXPECT_EQ(Manager()->GetBuildingsId(), "01001");
    BuildingMgr* buildings = BuildingMgr::Instance();
    ASSERT_TRUE(buildings->GetBuildingsPrefab("01001"));
    ASSERT_TRUE(buildings->GetBuildingsPrefab("01002"));
    // An unknown group id yields an empty result that tests false, so callers have to check before
    // they dereference.
    EXPECT_FALSE(buildings->GetBuildingsPrefab("09999"));
    EXPECT_FALSE(buildings->GetTreePrefab().empty());
}

TEST_F(RoadManagerTest, TrafficUnderWayKeepsDrivingWhenItsSpawnerIsSwitchedOff) {
    SetRemote("cfg_randomBuff_enable", "0");
    OpenMainScene();
    Road* road = nullptr;
    for (const auto& r : Manager()->Roads)
        if (Shown(*r)) road = r.get();
    ASSERT_NE(road, nullptr);
    // A street's traffic comes from one side: direction type 1 uses the right spawner, any other
    // value the left one.
    eng::GameObject* spawner =
        road->AiDirType == 1 ? road->AiCreatorRight.front().get() : road->AiCreatorLeft.front().get();
    ASSERT_TRUE(spawner->activeSelf());
    auto* creator = spawner->GetComponent<AiCarsCreator>();
    ASSERT_FALSE(creator->CarsInfo.empty()) << "a shown street sends its first car at once";
    CarInfo* car = creator->CarsInfo.front().get();
    EXPECT_FALSE(car->transform()->IsChildOf(spawner->transform())) << "cars drive beside their spawner";
    EXPECT_TRUE(car->transform()->IsChildOf(road->transform())) << "and move with their segment";
    const float x = car->transform()->position().x;

    // Hiding the street deactivates the spawner object, which would also stop a car parented below
    // it.
    road->HideRoad();
    EXPECT_FALSE(spawner->activeSelf());
    Seconds(1);
    EXPECT_TRUE(car->gameObject()->activeInHierarchy());
    EXPECT_TRUE(car->MoveControl()->EnableMove);
    EXPECT_GT(std::fabs(car->transform()->position().x - x), 1.0f) << "it drives on";
}

TEST_F(RoadManagerTest, ASpawnerSendsAsManyCarsAsItIsToldThenStops) {
    OpenMainScene();
    // Equal minimum and maximum leave no room for chance, so the cars come exactly one second
    // apart.
    SetRemote("cfg_createCar_minTime_s", "1");
    SetRemote("cfg_createCar_maxTime_s", "1");
    struct Case {
        int count;
        size_t made;
    };
    // With a count of 3 the cars leave at 0, 1 and 2 seconds and no more follow. A count of -1
    // sets no limit: seven cars leave from 0 to 6 seconds, and the extra half second keeps the
    // check away from a departure.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{-1, 7}}) {
        AiCarsCreator* spawner = Spawner(c.count);
        spawner->gameObject()->SetActive(true);
        EXPECT_EQ(spawner->CarsInfo.size(), c.count == 0 ? 0u : 1u) << "the first car leaves at once";
        Seconds(6.5f);
        EXPECT_EQ(spawner->CarsInfo.size(), c.made) << c.count;
        spawner->gameObject()->SetActive(false);
    }
}

TEST_F(RoadManagerTest, ASpawnerReusesTheCarsThatLeftTheRoad) {
    OpenMainScene();
    // Without a limit on the count, a single car at the end can only come from reuse.
    AiCarsCreator* spawner = Spawner(-1);
    // An end collider 12 units down the street: a car leaves it in about three seconds.
    eng::GameObject* end = eng::GameObject::Create("End", spawner->transform()->parent());
    end->transform()->SetPosition({-8, 0, 500});
    auto* box = end->AddComponent<eng::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2, 4, 8});
    end->AddComponent<EndCollider>();
    // The interval is longer than the trip of about three seconds, so each car is gone before the
    // next is due. In 20 seconds there are six departures, at 0, 3.5, 7, 10.5, 14 and 17.5, which
    // would leave six entries without reuse.
    SetRemote("cfg_createCar_minTime_s", "3.5");
    SetRemote("cfg_createCar_maxTime_s", "3.5");
    spawner->gameObject()->SetActive(true);
    Seconds(20);
    EXPECT_EQ(spawner->CarsInfo.size(), 1u) << "one car at a time is on the street, so one is enough";
    // Fails only for a car that counts as released while still active; a car on its way and a
    // released one that is switched off both pass.
    EXPECT_FALSE(spawner->CarsInfo.front()->Release() &&
                 spawner->CarsInfo.front()->gameObject()->activeSelf());
}
