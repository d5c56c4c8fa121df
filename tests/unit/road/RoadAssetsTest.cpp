// The road's templates as the game ships them: a driving model for every car of the level table,
// the traffic, the segments, the scenery groups and the road's root.
#include <gtest/gtest.h>

#include <set>

#include "core/EndCollider.h"
#include "engine/core/Camera.h"
#include "engine/data/Templates.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "park/MergeInfoMgr.h"
#include "road/AiCarsCreator.h"
#include "road/BuffsMgr.h"
#include "road/BuildingMgr.h"
#include "road/Road.h"
#include "road/RoadManager.h"
#include "road/StartQTE.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoadTest.h"

namespace {

class RoadAssetsTest : public RoadTest {
protected:
    // A failed build is only recorded here and null is still returned, so callers assert on the
    // result before using it.
    eng::GameObject* Build(const std::string& path) {
        eng::GameObject* go = eng::Templates::Instantiate(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
};

}  // namespace

TEST_F(RoadAssetsTest, EveryCarOfTheLevelTableHasADrivingModel) {
    // The capture starts before the config is loaded, so errors from loading count as well as
    // those from building the cars.
    LogCapture log;
    MergeInfoMgr::Instance().LoadConfig();
    // A set drops repeated ids. The 68 expected below is what 17 levels with four different ids
    // each give, so an id shared by two rows would lower the count.
    std::set<std::string> ids;
    for (const auto& row : MergeInfoMgr::Instance().MergeInfos().mergeInfos)
        for (const std::string& id : {row.car_color1, row.car_color2, row.car_color3, row.car_color4})
            ids.insert(id);
    ASSERT_EQ(ids.size(), 68u);
    std::set<std::string> colours;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        eng::GameObject* car = Build("PlayerCars/" + id);
        ASSERT_NE(car, nullptr);
        // Player cars and traffic cars are both expected on layer 10.
        EXPECT_EQ(car->layer(), 10);
        auto* body = car->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->mass(), 0);
        EXPECT_NE(car->GetComponent<eng::BoxCollider>(), nullptr);
        auto* mover = car->GetComponent<GameMove::PlayerCarMove>();
        ASSERT_NE(mover, nullptr);
        // The mover must drive the body on the car's own root, so the two pointers are compared
        // instead of only checking that a body is set.
        EXPECT_EQ(mover->Rig.get(), body);
        EXPECT_FLOAT_EQ(mover->MoveSpeed, 0.1f);
        EXPECT_GT(mover->BoostSpeed, mover->MoveSpeed);
        EXPECT_GT(mover->ColliderForce, 0);
        ASSERT_TRUE(mover->BoostEffect);
        // The effect is present but switched off, so a freshly built car does not look as if it
        // were boosting.
        EXPECT_FALSE(mover->BoostEffect->activeSelf());
        ASSERT_TRUE(mover->CarSmokeEffect);
        // The three smoke stages are separate references, and one left unset makes the whole
        // condition false.
        EXPECT_TRUE(mover->CarSmokeEffect->LightSmoke && mover->CarSmokeEffect->MidSmoke &&
                    mover->CarSmokeEffect->ThickSmoke);
        auto* info = car->GetComponent<CarInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsPlayer());
        EXPECT_EQ(info->MoveControl(), mover);
        auto wheels = car->GetComponentsInChildren<WheelRotate>();
        ASSERT_EQ(wheels.size(), 4u);
        // Each wheel has a link of its own to the mover; a wheel linked to nothing or to another
        // car's mover fails here.
        for (WheelRotate* w : wheels)
            EXPECT_EQ(w->MoveController.get(), mover);
        // The colour is turned into JSON text so that a set can order it and count equal colours
        // once.
        colours.insert(
            eng::ColorToJson(car->transform()->Find("Body")->GetComponent<eng::MeshRenderer>()->color)
                .dump());
        // Destroyed at once instead of at the end of a frame, since this loop runs no frames and
        // the cars would pile up.
        eng::DestroyImmediate(car);
    }
    // A lower bound of 20 distinct colours: more are welcome, but two levels sharing one colour
    // could bring the count below it.
    EXPECT_GE(colours.size(), 17u + 3u) << "each level's own colour, and the three shared ones";
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(RoadAssetsTest, TrafficCarsDriveAcrossOnTheCarLayer) {
    for (const char* name : {"Sedan", "Taxi", "Van", "Truck"}) {
        SCOPED_TRACE(name);
        eng::GameObject* car = Build(std::string("Road/Traffic/") + name);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->layer(), 10);
        auto* mover = car->GetComponent<GameMove::AiCarMove>();
        ASSERT_NE(mover, nullptr);
        EXPECT_TRUE(mover->Rig);
        EXPECT_GT(mover->ColliderForce, 0);
        EXPECT_TRUE(mover->EnableFixXPosition);
        auto* info = car->GetComponent<CarInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsTraffic());
    }
}

// Both segment templates go through the same checks, because the road can only be continuous if
// they are interchangeable in length, height and parts.
TEST_F(RoadAssetsTest, SegmentsAre35LongWithAStreetEndToEndAndTheirDressing) {
    for (const char* name : {"RoadSegment_1", "RoadSegment_2"}) {
        SCOPED_TRACE(name);
        eng::GameObject* segment = Build(std::string("Road/Segments/") + name);
        ASSERT_NE(segment, nullptr);
        auto* ground = segment->GetComponent<eng::BoxCollider>();
        ASSERT_NE(ground, nullptr);
        EXPECT_FALSE(ground->isTrigger());
        // Segments are laid 35 apart along z, so a shorter ground would leave a gap and a longer
        // one would overlap its neighbour.
        EXPECT_FLOAT_EQ(ground->size().z, 35);
        // The top of the box is its centre plus half its height: a box 1 high needs its centre at
        // -0.5 to give 0.
        EXPECT_FLOAT_EQ(ground->center().y + ground->size().y / 2, 0)
            << "the road's top lies at the segment's height";
        auto* road = segment->GetComponent<GameRoad::Road>();
        ASSERT_NE(road, nullptr);
        ASSERT_EQ(road->AiCreatorLeft.size(), 1u);
        ASSERT_EQ(road->AiCreatorRight.size(), 1u);
        for (const auto& spawner : {road->AiCreatorLeft[0], road->AiCreatorRight[0]}) {
            auto* creator = spawner->GetComponent<AiCarsCreator>();
            ASSERT_NE(creator, nullptr);
            EXPECT_EQ(creator->CarsPrefab.size(), 4u);
        }
        // Each side's cars drive toward the end collider that belongs to that side.
        const float rightward = road->AiCreatorRight[0]->transform()->forward().x;
        // The product is positive only when both have the same sign. A forward of -1 with a
        // collider at x -20 gives 20, while cars heading away from their collider give a negative
        // number.
        EXPECT_GT(rightward * road->RightEndCollider->transform()->position().x, 0);
        const float leftward = road->AiCreatorLeft[0]->transform()->forward().x;
        EXPECT_GT(leftward * road->LeftEndCollider->transform()->position().x, 0);
        for (const auto& end : {road->LeftEndCollider, road->RightEndCollider}) {
            EXPECT_NE(end->GetComponent<EndCollider>(), nullptr);
            // The ends are triggers so that cars can enter them without being stopped, unlike the
            // solid ground above.
            EXPECT_TRUE(end->GetComponent<eng::BoxCollider>()->isTrigger());
        }
        EXPECT_EQ(road->BuildingsStartPosition.size(), 2u);
        ASSERT_TRUE(road->RoadTree);
        EXPECT_EQ(road->RoadTree->TreeContents.size(), 4u);
        EXPECT_TRUE(road->CityRoadUnits && road->FarmRoadUnits);
        // Shown bare (no street, no traffic), a segment is still a road through the fields: the
        // cars never drive over an empty gap.
        road->HideRoad();
        for (const char* part : {"Ground/BareRoad", "Ground/Grass"}) {
            eng::Transform* piece = segment->transform()->Find(part);
            ASSERT_NE(piece, nullptr) << part;
            // Checked through the hierarchy, because a piece that is active itself would still
            // vanish if HideRoad switched off one of its parents.
            EXPECT_TRUE(piece->gameObject()->activeInHierarchy()) << part;
            const eng::Vector3 size = piece->GetComponent<eng::MeshRenderer>()->size;
            EXPECT_GE(size.x, 12) << part << ": wider than the three lanes";
            EXPECT_GE(size.z, 35) << part << ": the segment's whole length";
        }
    }
}

TEST_F(RoadAssetsTest, ScenerySizesKeepBuildingsClearOfTheStreet) {
    // The building and buff managers are reached through their instances, so the scene is opened
    // before they are asked for.
    OpenMainScene();
    BuildingMgr* mgr = BuildingMgr::Instance();
    for (const char* group : {"01001", "01002"}) {
        auto buildings = mgr->GetBuildingsPrefab(group);
        // The group is tested before it is dereferenced, as an unknown id gives no group at all
        // instead of an empty one.
        ASSERT_TRUE(buildings) << group;
        EXPECT_FALSE(buildings->empty());
        for (const std::string& path : *buildings) {
            eng::GameObject* b = Build(path);
            ASSERT_NE(b, nullptr);
            const eng::Vector3 size = b->GetComponent<SizeInfo>()->ObjectSize();
            EXPECT_GT(size.x, 0) << path;
            // Depth runs along the road: a building's centre is placed half its depth past the
            // anchor, so one of depth 11 covers the 11 units after it.
            EXPECT_LE(size.z, 11) << path;
        }
    }
    for (const std::string& tree : mgr->Trees)
        EXPECT_NE(Build(tree), nullptr);
    std::set<int> types;
    for (const auto& [type, path] : BuffsMgr::Instance()->PrefabDic)
        types.insert(static_cast<int>(type));
    // The whole set is compared, so a buff type that is missing and one that is added without
    // updating this test both fail.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(RoadAssetsTest, TheRoadRootHoldsEveryRoadObjectOfTheScene) {
    OpenMainScene();
    EXPECT_NE(GameRoad::RoadManager::Instance(), nullptr);
    EXPECT_NE(BuildingMgr::Instance(), nullptr);
    EXPECT_NE(BuffsMgr::Instance(), nullptr);
    EXPECT_NE(GameTarget3D::Instance(), nullptr);
    EXPECT_NE(GameEventMgr::Instance(), nullptr);
    ASSERT_NE(PlayEventHelper::Instance(), nullptr);
    EXPECT_NE(PlayEventHelper::Instance()->GetStartQte(), nullptr);
    ASSERT_NE(eng::Camera::main(), nullptr);
    // The camera has to hang below the follower to be carried along when the follower moves.
    EXPECT_TRUE(eng::Camera::main()->transform()->IsChildOf(CameraFollow::Instance()->transform()));
    ASSERT_TRUE(play->CreatorMgr);
    // Creators are collected by park id in a set, so two creators tied to the same park count once
    // and the total falls short of 33.
    std::set<std::string> slots;
    for (const auto& c : play->CreatorMgr->CarCreators)
        slots.insert(c->ConnectParkId);
    EXPECT_EQ(slots.size(), 33u);
    // Each count is 0 or 1 in a set, so the sum is 2 only when both the first and the last park
    // are there.
    EXPECT_EQ(slots.count("Park_1") + slots.count("Park_33"), 2u);
    ASSERT_TRUE(play->EndFlag);
    EXPECT_EQ(play->Effects.size(), 3u);
    for (const auto& e : play->Effects)
        EXPECT_NE(e->GetComponent<eng::ParticleSystem>(), nullptr);
    std::vector<std::string> sets;
    for (const auto& e : GameEventMgr::Instance()->EventObjs)
        sets.push_back(e->name());
    // A vector is compared, so the order of the event objects matters as well as their names.
    EXPECT_EQ(sets, (std::vector<std::string>{"ParkDragEvent", "QTEEvent", "BoostEvent"}));
}
