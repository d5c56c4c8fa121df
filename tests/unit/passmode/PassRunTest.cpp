// A Pass run: the car's speed, lane shift, fuel and coast; scoring of passed oncoming cars; hits
// and the crash; the result's stars and pay; the traffic streams, pickups, road and camera.
#include <gtest/gtest.h>

#include <cmath>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "passmode/ChallengeLvInfo.h"
#include "passmode/PMBuffMgr.h"
#include "passmode/PMCarCreator.h"
#include "park/CarFuelMgr.h"
#include "passmode/PMCamera.h"
#include "passmode/PMParkInfo.h"
#include "passmode/PMRoadMgr.h"
#include "passmode/UIPassModePlay.h"
#include "road/MissionMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PassScene.h"

namespace {

// A road car standing alone, facing the road (-x), ready to drive: the car's own rules without a scene.
struct LoneCar {
    // Declared first, so the host exists before the constructor creates the car and is destroyed
    // after the other members.
    GameHost host;
    PassCarMove* car = nullptr;
    LoneCar() {
        eng::GameObject* go = eng::GameObject::Create("Car");
        go->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        car = go->AddComponent<PassCarMove>();
        // A yaw of -90 turns the car to face -x, on the lane at z = 30. The 25 is the full tank,
        // the cap that the pickup test refills to.
        car->InitStart({0, 0, 30}, {0, -90, 0}, 25, 100);
        car->InitPlay();
    }
};

class PassRun : public ::testing::Test {
protected:
    // Just builds the scene. Each test opens it itself, since they differ in parked cars, in
    // traffic and in whether the guide has been seen.
    void SetUp() override { scene = std::make_unique<PassScene>(); }
    // The scene with one car on the first slot and the traffic templates taken away.
    void OpenQuiet(const PassScene::Park& cars = {{1, "Morva"}}) {
        scene->Open(cars);
        NoTraffic();
    }
    static void NoTraffic() {
        // Must come after Open and before the run starts. With both template lists empty the
        // streams have nothing to place, while TrafficCar still works because it creates its cars
        // by path.
        PMAICarMgr* traffic = PMAICarMgr::Instance();
        traffic->PositiveAICarsPrefab.clear();
        traffic->RelativeAICarsPrefab.clear();
    }
    void DriveOntoRoad() {
        // Returns once the car has turned onto the road, so tests can move it and change its fuel
        // without the drive-out interfering.
        scene->StartRun();
        ASSERT_TRUE(scene->WaitForRoad());
    }
    void Frames(int n) { scene->host->RunFrames(n); }
    // The same 70 frames to a second as in the panel tests, rounded to the nearest frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 70 + 0.5f)); }
    static PassCarMove* Car() { return PassScene::Car(); }
    PMPlayMgr* Play() const { return scene->play; }

    // A traffic car of the template placed on the road, driving.
    static PMTrafficCarMove* TrafficCar(const std::string& path, const eng::Vector3& at, float yaw) {
        // The player drives toward -x, so a smaller x is farther ahead. Yaw 90 makes a car face
        // the player, and yaw -90 makes it drive the player's way.
        eng::GameObject* go = eng::Templates::Instantiate(path);
        auto* mover = go->GetComponent<PMTrafficCarMove>();
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, yaw, 0});
        return mover;
    }

    std::unique_ptr<PassScene> scene;
};

}  // namespace

// Each FixedUpdate called by hand is one physics step, and no frames are run in between, so the
// steps can be counted exactly.
TEST(PassCar, BoostRampsFrom045To09In46StepsAndShiftsSixToTheLeftThenEasesBack) {
    LoneCar lone;
    PassCarMove* car = lone.car;
    car->InSpeedUp = true;
    int steps = 0;
    // The limit of 100 makes a car that never reaches its top speed fail the count below instead
    // of looping for ever.
    while (car->MoveSpeed < PassCarMove::MaxSpeed && steps < 100) {
        car->FixedUpdate();
        ++steps;
    }
    // Exact arithmetic would need 45 steps from 0.45 to 0.9. The single precision sum is still
    // just below 0.9 after 45, so one more step is taken and the speed ends at 0.91.
    EXPECT_EQ(steps, 46) << "0.01 a step in single precision";
    EXPECT_NEAR(car->MoveSpeed, 0.91f, 1e-4f);
    car->FixedUpdate();
    EXPECT_NEAR(car->MoveSpeed, 0.91f, 1e-4f) << "holds once past 0.9";
    // Far more steps than the shift needs, which shows that it stops at 6: from z = 30 to 24.
    for (int i = 0; i < 100; ++i) car->FixedUpdate();
    EXPECT_NEAR(car->LocalLeftMovedDistance, 6.0f, 1e-3f);
    EXPECT_NEAR(car->transform()->position().z, 24.0f, 1e-3f) << "left of a car facing -x is -z";

    car->InSpeedUp = false;
    const float before = car->LocalLeftMovedDistance;
    // One step takes the shift from 6 to 5.4.
    car->FixedUpdate();
    EXPECT_NEAR(car->LocalLeftMovedDistance, before * 0.9f, 1e-4f) << "10 % of the shift comes back a step";
    // Starts at 1 because the step just above already slowed the car. From 0.91 down to 0.45 at
    // 0.01 a step makes 46.
    steps = 1;
    while (car->MoveSpeed > PassCarMove::NormalSpeed && steps < 100) {
        car->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(steps, 46) << "as many steps down, then it settles at 0.45";
    EXPECT_FLOAT_EQ(car->MoveSpeed, PassCarMove::NormalSpeed);
}

// The speed is the distance of one physics step, so a single step moves the car 0.45. Its coast
// factor is still 1, because no tween has begun to lower it.
TEST(PassCar, BoostHeldWithoutFuelNeitherSpeedsUpNorShifts) {
    LoneCar lone;
    PassCarMove* car = lone.car;
    car->LeftOil = 0;
    car->InSpeedUp = true;
    const float x = car->transform()->position().x;
    car->FixedUpdate();
    EXPECT_FLOAT_EQ(car->MoveSpeed, PassCarMove::NormalSpeed);
    EXPECT_FLOAT_EQ(car->LocalLeftMovedDistance, 0.0f);
    EXPECT_NEAR(car->transform()->position().x, x - 0.45f, 1e-5f) << "it still rolls at its coast factor";
}

TEST(PassCar, PickupRefillsToFullTankOnlyWhileDriving) {
    LoneCar lone;
    PassCarMove* car = lone.car;
    // 10 + 25 would be 35, so the cap at the full tank is what gives 25.
    car->LeftOil = 10;
    car->AddOilOnTiggerOilBuff();
    EXPECT_FLOAT_EQ(car->LeftOil, 25.0f) << "+25 s, capped at the full 25";
    car->LeftOil = 3;
    car->Broken = true;
    car->AddOilOnTiggerOilBuff();
    EXPECT_FLOAT_EQ(car->LeftOil, 3.0f) << "a wrecked car takes no fuel";
}

// Combo 1 pays the plain 20 or 10. From combo 2 on each pays ten more for every combo count: 20 +
// 10 * 2 = 40 for a near miss, and 10 + 10 * 10 = 110 for a pass at combo 10.
TEST(PassScoring, CombosScoreNearMissesAndPassesAsTheTableSays) {
    struct Case {
        int combo, nearMiss, pass;
    };
    for (Case c : {Case{1, 20, 10}, Case{2, 40, 30}, Case{3, 50, 40}, Case{4, 60, 50}, Case{5, 70, 60},
                   Case{10, 120, 110}}) {
        EXPECT_EQ(PassModeCarMgr::PassPoints(true, c.combo), c.nearMiss) << c.combo;
        EXPECT_EQ(PassModeCarMgr::PassPoints(false, c.combo), c.pass) << c.combo;
    }
}

TEST(PassResult, RecordStarsByDistancePastTheRecord) {
    struct Case {
        float moved;
        int target, stars;
    };
    for (Case c : {Case{99.9f, 100, 0}, Case{100, 100, 1}, Case{109.9f, 100, 1}, Case{110, 100, 2},
                   Case{119.9f, 100, 2}, Case{120, 100, 3}, Case{20, 0, 3}, Case{0, 0, 1}})
        EXPECT_EQ(PMPlayMgr::RecordStars(c.moved, c.target), c.stars) << c.moved << " against " << c.target;
}

TEST(PassPickups, GapsGrowByZoneAndOddBoundsStillGiveAGap) {
    PassScene scene;
    FakeRemoteConfigService& remote = *scene.remote;
    // Returns the smallest and largest of 200 random gaps. The checks just ask that these stay
    // within the bounds, not that they reach them, so no fixed seed is needed.
    auto range = [](int n) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 200; ++i) {
            float d = PMBuffMgr::GetDistance(n);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    struct Case {
        int n;
        float lo, hiBelow;
    };
    // Five gaps make a zone and each zone adds 28 to both bounds. Gap 6 opens zone 1 with 675 + 28
    // = 703. Gap 46 is in zone 9 with 675 + 9 * 28 = 927, and gap 300 stays in that last zone.
    for (Case c : {Case{1, 675, 703}, Case{5, 675, 703}, Case{6, 703, 731}, Case{46, 927, 955}, Case{300, 927, 955}}) {
        auto [lo, hi] = range(c.n);
        EXPECT_GE(lo, c.lo) << c.n;
        EXPECT_LT(hi, c.hiBelow) << c.n;
    }
    // The registered defaults give the bounds the wrong way round.
    remote.SetActiveValue("cfg_nextTime_min_m", "788");
    // The lower bound is now 788 and the upper 759. The gaps must still fall between the two,
    // whichever way round they are given.
    remote.SetActiveValue("cfg_nextTime_max_m", "759");
    auto [lo, hi] = range(1);
    EXPECT_GE(lo, 759);
    EXPECT_LE(hi, 788);
    remote.SetActiveValue("cfg_nextTime_eachZone", "0");
    EXPECT_GE(range(40).first, 759) << "no zone size: every gap is zone 0";
    // The zone size goes back to 5 so that the number of zones is the one odd value. Gap 40 would
    // otherwise lie in zone 7, well above 788.
    remote.SetActiveValue("cfg_nextTime_eachZone", "5");
    remote.SetActiveValue("cfg_nextTime_maxZone", "0");
    EXPECT_LE(range(40).second, 788) << "no zones: zone 0, not zone -1";
}

TEST_F(PassRun, TheSceneWaitsWithTheParkRoadPickupsAndParkView) {
    LogCapture log;
    // The capture starts before the scene opens, so an error logged while the park, road or
    // pickups are set up fails the test at its end.
    scene->Open({{1, "Morva"}, {5, "Morva"}});
    ASSERT_NE(Play(), nullptr);
    EXPECT_EQ(Play()->GameState, GameState::WaitingToStart);
    EXPECT_EQ(UIManager::MainUI(), "UIPassModeStart");
    ASSERT_TRUE(Play()->ParkMgr);
    EXPECT_EQ(Play()->ParkMgr->AllParks.size(), 33u);
    EXPECT_EQ(PMRoadMgr::Instance()->LoadedRoad.size(), 10u);
    EXPECT_EQ(PMBuffMgr::Instance()->OilBuffs.size(), 6u);
    // The road runs toward -x, so each pickup must have a smaller x than the one before. Starting
    // from 0 holds the first to the same limit; 600 is below the smallest default gap of 675.
    float last = 0;
    for (const auto& buff : PMBuffMgr::Instance()->OilBuffs) {
        const float x = buff->transform()->position().x;
        EXPECT_LT(x, last - 600) << "each pickup lies a zone gap farther down the road";
        last = x;
    }
    PMCamera* camera = PMCamera::Instance();
    EXPECT_EQ(camera->ViewType, CameraViewType::LookForward);
    EXPECT_NEAR(camera->transform()->position().z, -12, 1e-4f);
    for (const auto& line : log.Lines(eng::LogLevel::Error)) ADD_FAILURE() << line.text;
}

// An empty park must leave the state, the controlled car and the screen untouched, so the player
// can still act from the home screen. The log line is looked for at every level.
TEST_F(PassRun, PlayWithNoParkedCarStartsNothingAndSaysSo) {
    LogCapture log;
    scene->Open({});
    scene->StartRun();
    EXPECT_EQ(Play()->GameState, GameState::WaitingToStart);
    EXPECT_FALSE(PassScene::Cars()->PlayerControlCar);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModePlay")) << "the player stays on the home screen";
    bool said = false;
    for (const auto& line : log.Lines()) said = said || line.text.find("no run starts") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(PassRun, TheFirstParkedCarDrivesOutTurnsOntoTheRoadAndTheBoostAreaComesUp) {
    // Slots 4 and 7 are taken and 1 to 3 are empty, so the car has to come from the first occupied
    // slot and not from a fixed one.
    OpenQuiet({{4, "Morva"}, {7, "Morva"}});
    scene->StartRun();
    EXPECT_EQ(Play()->GameState, GameState::Playing);
    EXPECT_EQ(PassScene::Cars()->CarState, PMCarState::PreMove);
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(Car()->gameObject()->name(), "Morva");
    EXPECT_FLOAT_EQ(Car()->CarBlood, 100.0f) << "level 1's durability row";
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIPassModePlay"));
    // AllParks counts from 0, so index 3 is slot 4. Either the car or the slot object being
    // inactive is enough for the car to be off the board.
    EXPECT_FALSE(Play()->ParkMgr->AllParks[3]->GetCarTrf()->gameObject()->activeInHierarchy() &&
                 Play()->ParkMgr->AllParks[3]->gameObject()->activeInHierarchy())
        << "slot 4's car left the board";
    ASSERT_TRUE(scene->WaitForRoad());
    // Read after the turn: the car now faces -x in the lane at z = 30, the pose the other road
    // tests build on.
    const eng::Vector3 f = Car()->transform()->forward();
    EXPECT_NEAR(f.x, -1, 1e-4f);
    EXPECT_NEAR(Car()->transform()->position().z, 30, 0.1f);
    EXPECT_TRUE(Car()->InMoving);
    EXPECT_TRUE(eng::GameObject::Find("PMEvents/PMBoostListener")) << "the boost area is on";
    EXPECT_FALSE(scene->host->IsShown("UIPassModePlay/Root/PlayMask"));
}

TEST_F(PassRun, FuelRunsOutIntoAThreeSecondCoastThatAPickupInterrupts) {
    OpenQuiet();
    DriveOntoRoad();
    // Fuel is counted in seconds, so 0.05 is used up within the 5 frames below, which last about
    // 0.07 s.
    Car()->LeftOil = 0.05f;
    Frames(5);
    EXPECT_FLOAT_EQ(Car()->LeftOil, 0.0f);
    EXPECT_TRUE(Car()->OutTimeTween.IsActive());
    Seconds(1);
    EXPECT_LT(Car()->OutOilSpeedRate, 1.0f);
    Car()->AddOilOnTiggerOilBuff();
    // The pickup itself does not end the coast. The running tween sees the new fuel at its next
    // step, restores the speed and stops, hence the two frames.
    Frames(2);
    EXPECT_FLOAT_EQ(Car()->OutOilSpeedRate, 1.0f) << "full speed at the next tween step";
    EXPECT_FALSE(Car()->OutTimeTween.IsActive());
    // Longer than the 3 s coast, so a tween that was still running would have stopped the car by
    // now.
    Seconds(4);
    EXPECT_TRUE(Car()->InMoving) << "the run goes on";
    EXPECT_EQ(Play()->GameState, GameState::Playing);

    Car()->LeftOil = 0.05f;
    // The 0.05 s of fuel and the 3 s coast end at 3.05 s, just inside this wait.
    Seconds(3.2f);
    EXPECT_FALSE(Car()->InMoving);
    EXPECT_EQ(Play()->GameState, GameState::Finished) << "the stop ends the run";
    EXPECT_TRUE(scene->host->IsShown("UIPassModePlay/Root/TimeOverTip"));
}

TEST_F(PassRun, OncomingCarsPassedScoreByClosestPointDistanceAndAHitCostsThirtyAndTheCombo) {
    OpenQuiet();
    DriveOntoRoad();
    Frames(5);
    PassCarMove* car = Car();
    const float x = car->transform()->position().x;
    // Oncoming cars drive past the player's side: one close (1.3 from the side), one far (about 7).
    TrafficCar("PMTraffic/Relative_Sedan", {x - 30, 0, 27.9f}, 90);
    // Long enough for the oncoming car to start 30 ahead, pass the player and be scored by how
    // close it came.
    Seconds(1.5f);
    EXPECT_EQ(Play()->PlayerScore, 20) << "a near miss at combo 1";
    EXPECT_EQ(PassScene::Cars()->ComboNoCollideTimes, 1);
    TrafficCar("PMTraffic/Relative_Sedan", {car->transform()->position().x - 30, 0, 22}, 90);
    Seconds(1.5f);
    // 20 for the near miss plus 30 for a plain pass at combo 2. A second near miss would have made
    // it 60.
    EXPECT_EQ(Play()->PlayerScore, 50) << "then a pass at combo 2";
    EXPECT_EQ(scene->host->TextOf("UIPassModePlay/Root/PlayRate/RateRoot/ComboText"), "Combo x2");

    // A car of the player's way standing in its lane.
    TrafficCar("PMTraffic/Positive_Van", {car->transform()->position().x - 12, 0, 30}, -90);
    ASSERT_TRUE(scene->host->RunUntil([car] { return car->LeftBlood < car->CarBlood; }, 140));
    // One hit takes 30 of the 100 durability and sets the combo back to 0, but does not end the
    // run.
    EXPECT_FLOAT_EQ(car->LeftBlood, 70.0f);
    EXPECT_EQ(PassScene::Cars()->ComboNoCollideTimes, 0);
    EXPECT_FALSE(car->Broken) << "durability and fuel left: the car drives on";
}

TEST_F(PassRun, AHitDuringTheCoastCrashesTheCarAndTheRunEnds) {
    OpenQuiet();
    DriveOntoRoad();
    PassCarMove* car = Car();
    // Stopping empties the tank and begins the coast. With no fuel left, the hit that follows
    // wrecks the car at once, unlike the hit in the test above, although durability is not used
    // up.
    ASSERT_TRUE(PassScene::Cars()->StopCar());
    Frames(2);
    // Placed in the player's own lane and facing it, so the two meet before the coast is over.
    TrafficCar("PMTraffic/Relative_Truck", {car->transform()->position().x - 14, 0, 30}, 90);
    ASSERT_TRUE(scene->host->RunUntil([car] { return car->Broken; }, 140));
    EXPECT_EQ(car->Rig->constraints(), eng::RigidbodyConstraints::None) << "released to tumble";
    Frames(2);
    EXPECT_FALSE(car->InMoving);
    EXPECT_EQ(Play()->GameState, GameState::Finished);
}

// Each stream adds at most one car a frame until it has seven. The first count is taken before
// this loop runs a frame, so one car of each stream is already out when StartRun returns.
TEST_F(PassRun, StreamsFillOneCarAFrameUpToSevenAndCarsFortyBehindGo) {
    scene->Open({{1, "Morva"}});
    scene->StartRun();
    PMAICarMgr* traffic = PMAICarMgr::Instance();
    for (int frame = 1; frame <= 9; ++frame) {
        const int expected = std::min(frame, 7);
        EXPECT_EQ(static_cast<int>(traffic->MovingPositiveAiCars.size()), expected) << frame;
        EXPECT_EQ(static_cast<int>(traffic->MovingRelativeAiCars.size()), expected) << frame;
        Frames(1);
    }
    float farthest = 0;
    for (const auto& c : traffic->MovingPositiveAiCars) farthest = std::min(farthest, c->transform()->position().x);
    // Seven cars have six gaps between them of at least 25 each, so the farthest lies beyond -35 -
    // 150 = -185.
    EXPECT_LT(farthest, -35 - 6 * 25) << "each new car 25 to 70 beyond the farthest";
    // A car left 41 behind the player is gone by the next frame and replaced ahead.
    PMPositiveAICarMove* behind = traffic->MovingPositiveAiCars.front().get();
    // The reference turns false once the object is destroyed, so it can be tested afterwards,
    // which the raw pointer cannot.
    eng::Ref<eng::GameObject> gone(behind->gameObject());
    // Behind the player is toward +x, and 41 is just past the limit of 40.
    behind->transform()->SetPosition({PassScene::Cars()->PlayerCarPosition().x + 41, 0, 30});
    Frames(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(traffic->MovingPositiveAiCars.size(), 7u);
}

TEST_F(PassRun, OncomingPushesAreNeverBelowPointFifteenToTheSide) {
    OpenQuiet();
    // Derives from the oncoming car to make its push draw callable from the test.
    struct Probe : PMRelativeAICarMove {
        PushFactors Draw(bool player) const { return DrawPush(player); }
    };
    eng::GameObject* go = eng::GameObject::Create("Probe");
    auto* probe = go->AddComponent<Probe>();
    // A fixed seed keeps the 2000 draws the same in each run, so a failure can be repeated.
    eng::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        auto f = probe->Draw(true);
        // Checks the size and not the sign, so the push may go to either side but never near zero.
        // The 1e-6 below allows for single precision at the bounds.
        EXPECT_GE(std::fabs(f.a), 0.15f);
        EXPECT_LE(f.h, 0.2f + 1e-6f);
        EXPECT_GE(f.h, 0.1f - 1e-6f);
    }
}

TEST_F(PassRun, TheCameraSlerpsATenthOfTheWayTowardItsGoalBehindTheCar) {
    OpenQuiet();
    DriveOntoRoad();
    PMCamera* camera = PMCamera::Instance();
    camera->OnStart(CameraViewType::LookAhead);
    // Lets the camera settle into the look-ahead view before the single step that is measured.
    Frames(70);
    const eng::Vector3 before = camera->transform()->position();
    const eng::Vector3 p = Car()->transform()->position();
    const eng::Vector3 f = Car()->transform()->forward();
    // Fixing the rate at 1 and the car at normal speed keeps the expected goal simple: 5 behind
    // the car and 4.5 times FixRate above it. The positions are taken beforehand because the step
    // changes the camera's.
    camera->SpeedRate = 1;
    Car()->MoveSpeed = PassCarMove::NormalSpeed;
    camera->FixedUpdate();
    const eng::Vector3 goal = p - f * 5 + eng::Vector3(0, 4.5f * camera->FixRate, 0);
    // Slerp turns the position vector about the origin as well as scaling its length, so a
    // straight blend of the two points would not give the same place.
    const eng::Vector3 want = eng::Vector3::Slerp(before, goal, 0.1f);
    EXPECT_NEAR((camera->transform()->position() - want).magnitude(), 0, 1e-3f);
    // Boosting, the look-ahead view eases out toward twice its distance behind the car.
    Car()->InSpeedUp = true;
    Seconds(3);
    EXPECT_GT(camera->SpeedRate, 1.9f);
    EXPECT_NEAR(camera->transform()->position().y, p.y + 4.5f * camera->FixRate * camera->SpeedRate, 1.0f);
}

TEST_F(PassRun, TheRoadRecyclesASegmentOnceTheCarIsWithinFiveSegmentsOfTheNextPlace) {
    OpenQuiet();
    DriveOntoRoad();
    PMRoadMgr* road = PMRoadMgr::Instance();
    const float next = road->LatestRoadPosition.x;
    // A segment is 60 long, so five make 300. At 301 from the next place nothing may move yet; the
    // 1 of margin leaves room for the 0.45 the car drives in a physics step.
    Car()->transform()->SetPosition({next + 5 * 60 + 1, 0.1f, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(road->LatestRoadPosition.x, next) << "still more than 300 away";
    Car()->transform()->SetPosition({next + 5 * 60 - 1, 0.1f, 30});
    Frames(1);
    // At 299 one segment moves on by its own length. The count stays at ten because a segment is
    // reused and not added.
    EXPECT_FLOAT_EQ(road->LatestRoadPosition.x, next - 60);
    EXPECT_EQ(road->LoadedRoad.size(), 10u);
}

TEST_F(PassRun, PickupsPassedTwentyBehindGoBackToThePoolAndTakenOnesCountTheMission) {
    OpenQuiet();
    DriveOntoRoad();
    PMBuffMgr* buffs = PMBuffMgr::Instance();
    PMOilBuff* first = buffs->OilBuffs.front().get();
    const eng::Vector3 at = first->transform()->position();
    Car()->LeftOil = 5;
    // Three short of the pickup and on its own z, so the car drives into it within the frames
    // below.
    Car()->transform()->SetPosition({at.x + 3, 0.1f, at.z});
    const int before = PassScene::MissionProgress(MissionType::touchFuel);
    const float lastX = buffs->OilBuffs.back()->transform()->position().x;
    Frames(3);
    // 5 + 25 is cut to the full 25. The tolerance covers the fuel burnt in the three frames, about
    // 0.04 s.
    EXPECT_NEAR(Car()->LeftOil, 25.0f, 0.1f) << "+25 s, capped at the full tank";
    EXPECT_EQ(PassScene::MissionProgress(MissionType::touchFuel), before + 1);
    EXPECT_EQ(buffs->OilBuffs.size(), 6u) << "topped up farther ahead";
    // The same object must come back at the end of the list, which shows that the pickup was
    // reused and placed a gap farther on.
    EXPECT_EQ(buffs->OilBuffs.back().get(), first) << "the taken pickup, from the pool";
    EXPECT_LT(first->transform()->position().x, lastX - 600);

    // One the car passes by more than 20 without touching it goes back to the pool too.
    PMOilBuff* next = buffs->OilBuffs.front().get();
    // Already 21 past the pickup, one more than the limit, so it is returned without having been
    // touched.
    Car()->transform()->SetPosition({next->transform()->position().x - 21, 0.1f, 30});
    Frames(2);
    EXPECT_NE(buffs->OilBuffs.front().get(), next);
    EXPECT_EQ(buffs->OilBuffs.back().get(), next);
}

TEST_F(PassRun, ARecordRunPaysFinishStarsBonusAndScoreRecord) {
    OpenQuiet();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPMRecordDistance(100);
    prefs.SetPMPlayerScore(40);
    // Reads the saved record and best score into the run, so it has to follow the two lines that
    // set them.
    Play()->Init();
    DriveOntoRoad();
    const int coins = prefs.PlayerCoin();
    const int level = prefs.PMPlayCurrentLv();
    Play()->PlayerScore = 50;
    // Placed 125 along the road, and the one frame lets the distance be counted. That is already
    // more than the 120 three stars need, and the coast adds a little, so the new record ends
    // above 125.
    Car()->transform()->SetPosition({-125, 0.1f, 30});
    Frames(1);
    PassScene::Cars()->StopCar();
    Seconds(3.2f);
    ASSERT_EQ(Play()->GameState, GameState::Finished);
    EXPECT_EQ(Play()->StarCount, 3);
    // A part of a coin is rounded up, so 12.5 would pay 13. The expectation uses the game's own
    // rate, so it holds when the rate changes.
    const int bonus = static_cast<int>(std::ceil(CarFuelMgr::Instance().GameOfflineRate() * 1000.0f));
    EXPECT_EQ(Play()->ScoreReward, 300);
    EXPECT_EQ(Play()->DistanceReward, 1000 + bonus);
    // 1000 and the bonus for the distance, plus 300 because 50 beats the saved score of 40.
    EXPECT_EQ(Play()->TotalReward, 1300 + bonus);
    EXPECT_EQ(prefs.PlayerCoin(), coins + Play()->TotalReward);
    EXPECT_EQ(prefs.PMPlayCurrentLv(), level + 1);
    EXPECT_EQ(prefs.PMPlayerScore(), 50);
    EXPECT_EQ(Play()->PrePlayerScore, 40);
    EXPECT_GT(prefs.PMRecordDistance(), 125.0f);
    EXPECT_TRUE(Play()->BreakScoreRecord);
}

// Calls the end of the run directly, without driving. Of 100 s, 10 left earn three stars, 5 left
// earn two and 4.9 left one. Not reaching the end earns none, however much time is left, but still
// pays the base 150.
TEST_F(PassRun, AChallengeFinishPaysItsFixedCoinsAndStarsByTimeLeft) {
    OpenQuiet();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    struct Case {
        bool reached;
        float passed;
        int stars;
    };
    for (Case c : {Case{false, 10, 0}, Case{true, 95, 2}, Case{true, 95.1f, 1}, Case{true, 90, 3}}) {
        Play()->Init();
        Play()->PlayMode = PlayMode::BaseLv;
        Play()->PlayingLv = 3;
        // Set back for each row, because a row with stars moves the saved level on to 4.
        prefs.SetPMChallengePlayCurrentLv(3);
        Play()->TotalTime = 100;
        Play()->PassedTime = c.passed;
        Play()->ReachEnd = c.reached;
        const int coins = prefs.PlayerCoin();
        Play()->OnCarStoped();
        EXPECT_EQ(Play()->StarCount, c.stars) << c.passed;
        // 50 coins a star on top of 150: two stars pay 250 and three pay 300.
        EXPECT_EQ(Play()->TotalReward, 150 + 50 * c.stars);
        EXPECT_EQ(prefs.PlayerCoin(), coins + 150 + 50 * c.stars);
        EXPECT_EQ(prefs.PMChallengePlayCurrentLv(), c.stars > 0 ? 4 : 3);
        // At least, and not equal, because the star record outlasts a row: the row with one star
        // follows the row with two.
        EXPECT_EQ(PMChallengePlayStarRecord::Instance().GetLvStar(3) >= c.stars, true);
    }
}

TEST_F(PassRun, TheSlowDownGuidePausesOnceAndFocusLossOrHidingTheScreenLiftsIt) {
    scene->Open({{1, "Morva"}}, /*guideSeen=*/false);
    NoTraffic();
    DriveOntoRoad();
    PassCarMove* car = Car();
    ASSERT_TRUE(scene->host->Press("PMEvents/PMBoostListener"));
    // Holding the boost for 60 frames moves the car left toward z = 24, the lane in which the
    // oncoming car is then placed.
    Frames(60);
    TrafficCar("PMTraffic/Relative_Sedan", {car->transform()->position().x - 12, 0, 24}, 90);
    ASSERT_TRUE(scene->host->RunUntil([this] { return Play()->InSlowDownGuide; }, 70));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // The guide is saved as seen while it is still open, so it does not depend on the player
    // finishing it.
    EXPECT_EQ(PlayerPrefsManager::Instance().SlowDownGuide(), 1);
    EXPECT_TRUE(scene->host->IsShown("UIPassModePlay/Root/SlowDownTip"));
    // The hand moves on real time while the game stands still.
    eng::Transform* hand = PMPlayMgr::UIPlay()->Child("SlowDownTip")->transform()->Find("HandTip");
    ASSERT_NE(hand, nullptr);
    const eng::Vector3 scale = hand->localScale();
    // The time scale is 0 here, so a hand moved by game time would keep its scale and fail the
    // next check.
    Frames(10);
    EXPECT_NE(hand->localScale().x, scale.x);
    const float x = car->transform()->position().x;
    Frames(10);
    EXPECT_FLOAT_EQ(car->transform()->position().x, x);

    scene->host->SetFocus(false);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "a lost release never freezes the game";
    EXPECT_FALSE(Play()->InSlowDownGuide);
    scene->host->SetFocus(true);
    // The press from before the focus loss is still held by the test host and must be let go, or
    // the next Press would not be a new one.
    ASSERT_TRUE(scene->host->Release());

    // Once seen, the guide never opens again.
    ASSERT_TRUE(scene->host->Press("PMEvents/PMBoostListener"));
    TrafficCar("PMTraffic/Relative_Sedan", {car->transform()->position().x - 12, 0, 24}, 90);
    Frames(30);
    EXPECT_FALSE(Play()->InSlowDownGuide);
    ASSERT_TRUE(scene->host->Release());

    // Opens the guide directly, past the check for having been seen, to get a second pause to
    // lift.
    Play()->ShowSlowDownGuide();
    UIManager::HideUI("UIPassModePlay");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "hiding the screen lifts the pause too";
}

TEST_F(PassRun, HomeDuringTheDriveOutEndsTheRunAsAStop) {
    OpenQuiet();
    scene->StartRun();
    // The car is still driving out, so the stop comes before the road phase in which a run
    // normally ends. The end must not be lost: the run has to finish once the car turns onto the
    // road.
    PassScene::Cars()->StopCar();  // the Home button's stop, before the car reaches the road
    Car()->OutTimeTween.Kill(true);  // the coast already over when the car turns onto the road
    ASSERT_TRUE(scene->host->RunUntil([this] { return Play()->GameState == GameState::Finished; }, 70 * 6));
    EXPECT_EQ(PassScene::Cars()->CarState, PMCarState::Finish);
}

TEST_F(PassRun, AMissingRoadModelOrDurabilityRowIsLoggedAndTheGameGoesOn) {
    OpenQuiet();
    {
        // Has its own scope, so this capture ends before the second begins and the warning checked
        // further down cannot come from the road model.
        LogCapture log;
        EXPECT_EQ(PMCarsPrefabMgr::Instance().LoadPlayCarById("NoSuchCar", nullptr), nullptr);
        // Passes if there is a line at either level, error or warning.
        EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty() && log.Lines(eng::LogLevel::Warning).empty());
    }
    LogCapture log;
    // Raises the parked car to level 99, which has no durability row, so the run has to start on
    // the default instead.
    MergeInfoMgr::Instance().UpdateParkInfo({"Park_1", "Morva", 99, true, true});
    scene->StartRun();
    ASSERT_NE(Car(), nullptr);
    EXPECT_FLOAT_EQ(Car()->CarBlood, PMCarCreator::kDefaultDurability) << "a level without a row";
    EXPECT_FALSE(log.Lines(eng::LogLevel::Warning).empty());
    EXPECT_TRUE(scene->WaitForRoad()) << "and the run goes on";
}

namespace {
// The values two replays are compared by: how far, how many points and how much durability was
// left.
struct RunOutcome {
    float distance = 0;
    int score = 0;
    float durability = 0;
};

// One whole record run through the traffic with boost held in a fixed rhythm.
RunOutcome ReplayRun(uint32_t seed) {
    GameHost::Options options;
    options.seed = seed;
    // Local to the function, so each replay gets a scene of its own, and the seed alone decides
    // the traffic it meets.
    PassScene scene(options);
    scene.Open({{1, "Morva"}});
    scene.StartRun();
    EXPECT_TRUE(scene.WaitForRoad());
    PMPlayMgr* play = scene.play;
    RunOutcome out;
    int frame = 0;
    bool held = false;
    scene.host->RunUntil(
        [&] {
            // Held for frames 0 to 79 of each 120 and released for 80 to 119. The rhythm counts
            // checks of this condition and not clock time, which keeps the input the same in both
            // replays.
            const bool hold = frame % 120 < 80;
            // Acts just when the wanted state changes, so a press is always followed by a release
            // before the next press.
            if (hold != held) {
                EXPECT_TRUE(hold ? scene.host->Press("PMEvents/PMBoostListener") : scene.host->Release());
                held = hold;
            }
            ++frame;
            return play->GameState == GameState::Finished;
        },
        70 * 40);
    // The wait ends after 40 s at the latest, so this check tells a finished run from one that ran
    // out of time.
    EXPECT_EQ(play->GameState, GameState::Finished);
    out.distance = play->MovedDistance;
    out.score = play->PlayerScore;
    out.durability = PassScene::Car()->LeftBlood;
    return out;
}
}  // namespace

TEST(PassReplay, TheSameSeedAndInputGiveTheSameDistanceAndScore) {
    const RunOutcome first = ReplayRun(4242);
    const RunOutcome second = ReplayRun(4242);
    // Makes sure that the car really drove, since two runs that never started would also agree.
    EXPECT_GT(first.distance, 100.0f);
    EXPECT_FLOAT_EQ(first.distance, second.distance);
    EXPECT_EQ(first.score, second.score);
    EXPECT_FLOAT_EQ(first.durability, second.durability);
}

TEST_F(PassRun, RatingPopUpsReplaceEachOtherAndSlideAwayAfterTheirHold) {
    OpenQuiet();
    DriveOntoRoad();
    UIPassModePlay* screen = PMPlayMgr::UIPlay();
    ASSERT_NE(screen, nullptr);
    const std::string rate = "UIPassModePlay/Root/PlayRate/RateRoot/";
    // The first argument picks the rating, 0 for a pass and 1 for a near miss, followed by the
    // points and the combo. With 0 as the last argument the fuel tip stays hidden.
    screen->ShowRate(0, 10, 1, 0);
    EXPECT_TRUE(scene->host->IsShown(rate + "Pass"));
    EXPECT_EQ(scene->host->TextOf(rate + "ScoreText"), "Score +10");
    EXPECT_FALSE(scene->host->IsShown(rate + "ComboText")) << "no combo text at combo 1";
    EXPECT_FALSE(scene->host->IsShown(rate + "OilTip"));
    Seconds(1);
    screen->ShowRate(1, 40, 2, 0);
    EXPECT_FALSE(scene->host->IsShown(rate + "Pass")) << "the new rating replaces the shown one";
    EXPECT_TRUE(scene->host->IsShown(rate + "NearMiss"));
    EXPECT_EQ(scene->host->TextOf(rate + "ComboText"), "Combo x2");
    // The first rating would have gone 1.85 s after the second appeared. The second still being
    // shown at 2.7 s proves that the first one's hiding was called off.
    Seconds(2.7f);
    EXPECT_TRUE(scene->host->IsShown(rate + "NearMiss")) << "still sliding away";
    // Brings the wait to 3 s, past the 2.85 s a rating lasts.
    Seconds(0.3f);
    EXPECT_FALSE(scene->host->IsShown(rate + "NearMiss")) << "gone 2.85 s after it came";
    EXPECT_FALSE(scene->host->IsShown(rate + "ScoreText"));
}

TEST_F(PassRun, HomeOnTheDrivingScreenStopsTheCarAndTheRunEndsAsUsual) {
    OpenQuiet();
    DriveOntoRoad();
    ASSERT_TRUE(scene->host->Tap("UIPassModePlay/Root/HomeBtn"));
    // Home does not end the run itself. It empties the tank, so the usual 3 s coast leads to the
    // normal result panel; that is why the wait below allows 4 s.
    EXPECT_FLOAT_EQ(Car()->LeftOil, 0.0f);
    ASSERT_TRUE(scene->host->RunUntil([this] { return Play()->GameState == GameState::Finished; }, 70 * 4));
    ASSERT_TRUE(scene->host->RunUntil([] { return UIManager::IsUIActiveByTag("UIPMDistanceRecord"); }, 70 * 3));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModePlay"));
    // The back key takes the coins once the claim button is up; the coins fly for half a second.
    ASSERT_TRUE(scene->host->RunUntil(
        [] { return UIManager::GetUI("UIPMDistanceRecord")->Child("Claim")->activeInHierarchy(); }, 70 * 4));
    scene->host->Back();
    ASSERT_TRUE(scene->host->RunUntil([] { return UIManager::IsUIActiveByTag("UIPassModeStart"); }, 70))
        << "the result's way back is the Pass home screen";
    EXPECT_EQ(Play()->GameState, GameState::WaitingToStart);
    // The reference reads as empty because the car is destroyed on the way back to the waiting
    // scene.
    EXPECT_FALSE(Car()) << "the run's car is gone";
}
