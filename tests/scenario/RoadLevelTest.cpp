// Numbered road levels played as the player plays them: the level button, the first tap, the run
// and its end, and the way back to the park.
#include <gtest/gtest.h>

#include <cmath>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "monetisation/GemBonusMgr.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/UIStart.h"
#include "road/AiCarsCreator.h"
#include "road/BrokenCarsMgr.h"
#include "road/BuffsMgr.h"
#include "road/CarBoostMgr.h"
#include "road/LevelFinish.h"
#include "road/LvStarManager.h"
#include "road/PlayerCarsManager.h"
#include "road/RoadManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoadTest.h"

namespace {

using GameMove::PlayerCarMove;

class RoadLevelTest : public RoadTest {
protected:
    // A quiet road: no traffic and no pickups, so a car's way depends on nothing but its own rules.
    void OpenQuietRoad() {
        SetRemote("cfg_randomBuff_enable", "0");
        OpenMainScene();
        NoTraffic();
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // Turns seconds into a frame budget at 70 frames a second, so 4 seconds allow 280 frames. The
    // result is false when the state is not reached in time, so callers assert on it.
    bool WaitFor(GameState state, float seconds) {
        return RunUntil([&] { return play->GameState == state; }, static_cast<int>(seconds * 70));
    }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    // All parts have to be found in one and the same line; parts spread over several lines do not
    // count as a match.
    static bool LoggedWith(const LogCapture& log, std::initializer_list<const char*> parts) {
        for (const auto& line : log.Lines()) {
            bool all = true;
            for (const char* p : parts)
                all = all && line.text.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // Copies the components to keep into a new array and returns the asset as text, ready for
    // OverlayAssets. The path must name an existing asset, since the loaded text is dereferenced
    // without a check.
    static std::string WithoutComponent(const std::string& path, const std::string& type) {
        eng::Json j = eng::Json::parse(*eng::Resources::LoadText(path));
        eng::Json kept = eng::Json::array();
        for (const auto& c : j["components"])
            if (c["type"] != type) kept.push_back(c);
        j["components"] = kept;
        return j.dump();
    }
};

}  // namespace

TEST_F(RoadLevelTest, TheFirstTapSendsOneCarPerParkedCarWithTheFuelTotalAndStarToughenedDurability) {
    OpenQuietRoad();
    ClearPark();
    ParkCar(1, "Morva", 1);
    ParkCar(2, "Pipkin", 2);
    ParkCar(5, "Sprocket_Ruby", 3);
    CarCollectionMgr::Instance().UpdateCollectionInfo({2, 4, 1});  // four stars on level 2

    play->InitChallengePlay(3);
    EXPECT_EQ(play->PlayMode, PlayMode::BaseLv);
    EXPECT_EQ(play->TargetDistance, LvStarManager::Instance().GetLvTarget(3));
    ASSERT_TRUE(play->EndFlag);
    EXPECT_TRUE(play->EndFlag->activeSelf());
    EXPECT_EQ(play->EndFlag->transform()->position(),
              eng::Vector3(0, 0.15f, static_cast<float>(play->TargetDistance)));
    Frames(3);
    EXPECT_TRUE(Cars().empty()) << "nothing drives before the first tap";
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);

    StartLevel(3);
    EXPECT_EQ(play->GameState, GameState::Playing);
    ASSERT_EQ(Cars().size(), 3u);
    EXPECT_EQ(PlayerCarsManager::Instance().PlayerCars.size(), 3u);
    const float fuel = CarFuelMgr::Instance().GameFuel();
    const float perStar = CarCollectionMgr::Instance().UpgradeBuffRate();
    struct Expect {
        const char* id;
        int lv;
        int stars;
        float x;
    };
    // Slots fill rows of three, so slot 5 stands in the second row behind slot 2 and shares its x
    // of 0. Only Pipkin, at level 2, has collection stars.
    for (const Expect& e :
         {Expect{"Morva", 1, 0, -2.6f}, Expect{"Pipkin", 2, 4, 0.0f}, Expect{"Sprocket_Ruby", 3, 0, 0.0f}}) {
        SCOPED_TRACE(e.id);
        PlayerCarMove* car = Car(e.id);
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(car->Oil, fuel);
        // Durability comes from the buff table row of the car's level and grows by perStar for
        // each star: Pipkin's is multiplied by 1 + 4 * perStar, while the two cars without stars
        // keep the table value.
        EXPECT_FLOAT_EQ(car->Blood,
                        LvsBuffMgr::Instance().GetBuffByLv(e.lv)->Durability * (1 + perStar * e.stars));
        EXPECT_NEAR(car->transform()->position().x, e.x, 0.05f);
        EXPECT_EQ(car->gameObject()->name(), e.id);
    }
    EXPECT_GT(Car("Morva")->transform()->position().z, Car("Sprocket_Ruby")->transform()->position().z)
        << "slot 5 starts a row behind slot 1";
}

TEST_F(RoadLevelTest, CarsAdvanceEveryPhysicsStepAndBurnFuelEveryFrame) {
    OpenQuietRoad();
    // Long enough that the finish line stays out of reach during the measured second.
    ShortLevels(300);
    StartLevel(1);
    Frames(5);
    PlayerCarMove* car = Cars().front();
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    const float z = car->transform()->position().z;
    const float oil = car->LeftOil;
    const float left = gauge->LeftBoost;
    Frames(70);  // one second: 50 physics steps
    // OriSpeed is the distance covered in one physics step, not in a second, hence the factor of
    // 50.
    EXPECT_NEAR(car->transform()->position().z - z, 50 * car->OriSpeed, 0.02f);
    // Fuel burns by elapsed time, one unit a second, so 70 frames take 1.0 in total. The gauge on
    // the driving screen has to drain at the same rate as the car.
    EXPECT_NEAR(oil - car->LeftOil, 1.0f, 1e-3f);
    EXPECT_NEAR(left - gauge->LeftBoost, 1.0f, 1e-3f);
    EXPECT_NEAR(car->transform()->position().x, -2.6f, 0.05f) << "the car keeps to its lane";
}

TEST_F(RoadLevelTest, ATrafficHitCostsDurabilityAndKnocksTheCarOutOfItsLaneWithoutLaunchingIt) {
    OpenQuietRoad();
    ShortLevels(300);
    StartLevel(1);
    Frames(5);
    PlayerCarMove* car = Cars().front();
    const eng::Vector3 p = car->transform()->position();
    // A sedan crossing just ahead of the car, as a street's spawner sends it.
    eng::GameObject* sedan = eng::Templates::Instantiate("Road/Traffic/Sedan");
    ASSERT_NE(sedan, nullptr);
    // The reference turns false once the sedan is destroyed, which lets the last check of the test
    // ask about it without touching a dead pointer.
    eng::Ref<eng::GameObject> sedanRef = sedan;
    auto* traffic = sedan->GetComponent<GameMove::AiCarMove>();
    // The sedan starts 3.5 to the left and 4.5 ahead, turned by 90 degrees so that it drives
    // across the player's lane while the car closes in.
    traffic->Init({p.x - 3.5f, 0.02f, p.z + 4.5f}, {0, 90, 0});
    ASSERT_TRUE(RunUntil([&] { return car->LeftBlood < car->Blood; }, 140)) << "the cars never met";
    // One hit takes a sixth of the traffic car's ColliderForce. The wait above ends in the frame
    // where durability first drops, so exactly one hit is in the sum.
    EXPECT_FLOAT_EQ(car->LeftBlood, car->Blood - traffic->ColliderForce / 6);
    EXPECT_TRUE(car->EnableMove) << "one hit leaves the car driving";

    // Peaks are gathered frame by frame over a second, because a short hop or burst of speed could
    // be over by the time a single check at the end looked.
    float highest = 0, fastest = 0, carHighest = 0;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        highest = std::max(highest, sedan->transform()->position().y);
        fastest = std::max(fastest, traffic->Rig->velocity().magnitude());
        carHighest = std::max(carHighest, car->transform()->position().y);
    }
    EXPECT_LT(carHighest, 0.5f) << "the player car stays on the road";
    EXPECT_NEAR(car->transform()->position().x, p.x, 1.0f) << "and near its lane";
    EXPECT_FALSE(traffic->EnableMove) << "a sedan stops once a player car hit it";
    // Crashed traffic is moved under the BrokenCarsMgr content, apart from the traffic that still
    // drives.
    EXPECT_TRUE(sedan->transform()->IsChildOf(BrokenCarsMgr::Instance()->Content->transform()));
    EXPECT_LT(highest, 1.0f) << "knocked aside, not thrown into the air";
    EXPECT_LT(fastest, 12.0f);
    EXPECT_GT(fastest, 0.5f) << "the hit moves the sedan";

    play->Init();
    Frames(1);
    EXPECT_FALSE(sedanRef) << "crashed traffic goes with the park reset";
}

TEST_F(RoadLevelTest, TheRearSegmentMovesAheadOnceTheFarthestCarIs150PastIt) {
    OpenQuietRoad();
    ShortLevels(2000);
    StartLevel(1);
    auto* road = GameRoad::RoadManager::Instance();
    // Ten segments lie 35 apart, so with the rear at 30 the front one is at 30 + 9 * 35 = 345.
    // Moving the rear ahead puts it at 345 + 35 = 380 and makes 65 the new minimum.
    ASSERT_EQ(road->Roads.size(), 10u);
    GameRoad::Road* rear = road->Roads.front().get();
    PlayerCarMove* car = Cars().front();

    // The half unit on either side of 150 leaves room for the little the car drives in the frame
    // itself, so this position stays below the limit and the next one is past it.
    car->transform()->SetPosition({-2.6f, 0.05f, road->MinRoadZ + 149.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(road->MinRoadZ, 30);
    car->transform()->SetPosition({-2.6f, 0.05f, road->MinRoadZ + 150.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(road->MinRoadZ, 65);
    EXPECT_FLOAT_EQ(road->MaxRoadZ, 380);
    EXPECT_EQ(road->Roads.back().get(), rear);
    EXPECT_FLOAT_EQ(rear->ZPosition(), 380);

    // A car far ahead: one segment a frame until the road has caught up.
    car->transform()->SetPosition({-2.6f, 0.05f, 400});
    Frames(1);
    EXPECT_FLOAT_EQ(road->MinRoadZ, 100);
    Frames(1);
    EXPECT_FLOAT_EQ(road->MinRoadZ, 135);
    // From 135 the rear still moves four times, to 170, 205, 240 and 275. At 240 the car at 400 is
    // 160 past it, at 275 only 125, so the rest of the ten frames must change nothing.
    Frames(10);
    EXPECT_FLOAT_EQ(road->MinRoadZ, 275) << "stops once the rear is within 150 of the car";
    EXPECT_EQ(All<GameRoad::Road>().size(), 10u) << "segments are reused, never made anew";
}

TEST_F(RoadLevelTest, TheFinishWindowCountsTheCarsThatCrossWithinOneSecond) {
    OpenQuietRoad();
    ShortLevels(30);
    ClearPark();
    // Slots 1 to 3 form the front row, slot 4 starts the second row and slot 7 the third, which
    // gives three different arrival times.
    for (int slot : {1, 2, 3, 4, 7})
        ParkCar(slot, "Morva", 1);
    StartLevel(1);
    // The list is taken at the start because PlayerCars is empty by the end, while the late car
    // still has to be looked at then.
    std::vector<PlayerCarMove*> cars = Cars();
    ASSERT_EQ(cars.size(), 5u);
    // The fourth car 0.8 s behind the front row, the fifth two seconds behind.
    cars[3]->transform()->SetPosition({-2.6f, 0.05f, cars[0]->transform()->position().z - 4.0f});

    ASSERT_TRUE(WaitFor(GameState::Finished, 6));
    EXPECT_EQ(play->ReachEndCarCount, 3) << "the front row reaches the line in one frame";
    EXPECT_GE(play->MovedDistance, 30);
    // At 0.9 s the car that is 0.8 s behind has been counted and the window is still open; 0.3 s
    // later, at 1.2 s, it has closed.
    Seconds(0.9f);
    EXPECT_EQ(play->ReachEndCarCount, 4);
    EXPECT_FALSE(play->ChallengeCompleted);
    Seconds(0.3f);
    EXPECT_TRUE(play->ChallengeCompleted);
    EXPECT_FALSE(Shown("UIGameFinish"));
    // Brings the time since the first crossing to 2.4 s, past the window of one second and the
    // further second before the panel.
    Seconds(1.2f);
    EXPECT_TRUE(Shown("UIGameFinish")) << "the win panel follows a second after the window";
    EXPECT_EQ(play->ReachEndCarCount, 4) << "the last car arrived after the window";
    EXPECT_TRUE(cars[4]->InOutOfOil()) << "a late car is still stopped at the line";
    EXPECT_TRUE(PlayerCarsManager::Instance().PlayerCars.empty());
    // Four cars in time earn three stars here, while the single car of the next test earns one.
    EXPECT_EQ(play->StarCount, 3);
    EXPECT_EQ(play->StarAward, 300);
    // The bonus is worked out on the 1000 and added to it. That base is 300 above the 700 of a
    // loss without stars, the same amount as StarAward.
    EXPECT_EQ(play->TotalReward, 1000 + LevelFinish::Bonus(CarFuelMgr::Instance().GameOfflineRate(), 1000));
}

TEST_F(RoadLevelTest, WinningANewLevelRaisesTheCountersAndAReplayDoesNot) {
    OpenQuietRoad();
    ShortLevels(20, 0);
    ClearPark();
    ParkCar(1, "Morva", 1);
    StartLevel(1);
    Seconds(0.5f);
    EXPECT_GT(Prefs().GameLvProgress(), 0) << "the best progress of the level grows during the run";
    ASSERT_TRUE(WaitFor(GameState::Finished, 4));
    // The counters are read only after the finish window has closed, since the win is not settled
    // when the state first turns to Finished.
    Seconds(1.1f);
    EXPECT_EQ(Prefs().ChallengePlayCurrentLv(), 2);
    EXPECT_EQ(Prefs().CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(Prefs().GameLvProgress(), 0);
    EXPECT_EQ(UIStart::PlayWinedTimes(), 1);
    EXPECT_EQ(Prefs().PlayerFinishedTimes(), 1);
    EXPECT_EQ(Prefs().PlayerGetedTotalStars(), 1);
    EXPECT_EQ(GemBonusMgr::Instance().BonusStarsCount(), 1);
    EXPECT_FLOAT_EQ(Prefs().RecordDistance(), play->MovedDistance) << "the week's record";

    // The same level again: a replay.
    play->Init();
    // The player is already on level 2, so level 1 now counts as a replay: wins and finished runs
    // go up, the two level counters stay.
    StartLevel(1);
    ASSERT_TRUE(WaitFor(GameState::Finished, 4));
    Seconds(1.1f);
    EXPECT_EQ(Prefs().ChallengePlayCurrentLv(), 2);
    EXPECT_EQ(Prefs().CurrentLevel(), 2);
    EXPECT_GT(Prefs().GameLvProgress(), 0) << "only a new level resets the progress";
    EXPECT_EQ(UIStart::PlayWinedTimes(), 2);
    // This counter follows finished runs, not new levels; a lost run raises it too, as
    // AllCarsStoppedShortIsALoss shows.
    EXPECT_EQ(Prefs().PlayerFinishedTimes(), 2);

    // Past level 28 the level button goes back to level 5 while the level count carries on.
    Prefs().SetChallengePlayCurrentLv(28);
    // Both counters are set, so that level 28 is the player's current level and the win counts as
    // a new one. From there they part: one wraps to 5, the other goes on to 29.
    Prefs().SetCurrentLevel(28);
    play->Init();
    StartLevel(28);
    ASSERT_TRUE(WaitFor(GameState::Finished, 4));
    Seconds(1.1f);
    EXPECT_EQ(Prefs().ChallengePlayCurrentLv(), 5);
    EXPECT_EQ(Prefs().CurrentLevel(), 29);
}

TEST_F(RoadLevelTest, AllCarsStoppedShortIsALoss) {
    OpenQuietRoad();
    // Far beyond what the cars cover in half a second, so the run can only end by their stopping.
    ShortLevels(1000);
    StartLevel(1);
    Seconds(0.5f);
    CarBoostMgr::Instance()->ForceOutOfOil();  // the driving screen's home button
    Frames(1);
    for (PlayerCarMove* car : Cars())
        EXPECT_TRUE(car->InOutOfOil()) << "every car starts its slow-down at once";
    ASSERT_TRUE(WaitFor(GameState::Finished, 4));
    EXPECT_EQ(play->StarCount, 0);
    EXPECT_LT(play->MovedDistance, 1000);
    EXPECT_EQ(Prefs().ChallengePlayCurrentLv(), 1);
    EXPECT_EQ(Prefs().CurrentLevel(), 1);
    // A loss still pays: a base of 700 plus the offline-rate bonus worked out on that base.
    EXPECT_EQ(play->TotalReward, 700 + LevelFinish::Bonus(CarFuelMgr::Instance().GameOfflineRate(), 700));
    EXPECT_EQ(Prefs().PlayerFinishedTimes(), 1);
    // The checks at 1.9 s and 2.1 s enclose the two seconds between the end of the run and the
    // failure panel.
    Seconds(1.9f);
    EXPECT_FALSE(Shown("UIGameFailed"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("UIGameFailed"));
    EXPECT_FALSE(Shown("UIGamePlay"));
}

TEST_F(RoadLevelTest, InitRestoresTheParkWithoutASceneChange) {
    OpenQuietRoad();
    ShortLevels(20);
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    StartLevel(1);
    CarBoostMgr::Instance()->ForceOutOfOil();
    ASSERT_TRUE(WaitFor(GameState::Finished, 5));
    // Waits until the failure panel is up, so Init has to clear a finished run together with its
    // result screen.
    Seconds(2.5f);

    play->Init();
    Frames(1);
    // The same scene pointer shows that Init reset the objects in place instead of loading the
    // scene again.
    EXPECT_EQ(eng::SceneManager::GetActiveScene(), scene);
    EXPECT_TRUE(Cars().empty());
    EXPECT_TRUE(PlayerCarsManager::Instance().PlayerCars.empty());
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);
    EXPECT_EQ(play->PlayMode, PlayMode::Normal);
    EXPECT_FLOAT_EQ(play->MovedDistance, 0);
    EXPECT_FALSE(play->EndFlag->activeSelf());
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    EXPECT_FLOAT_EQ(gauge->LeftBoost, CarFuelMgr::Instance().GameFuel());
    // The flag set by ForceOutOfOil must not survive the reset, or the next run would start in the
    // forced stop of the last one.
    EXPECT_FALSE(gauge->InForceOutOfOil);
    EXPECT_EQ(CameraFollow::Instance()->transform()->position(), eng::Vector3(0, 25, -12));
    // The road is rebuilt over several frames, so the segments are counted only once loading has
    // completed.
    ASSERT_TRUE(RunUntil([] { return GameRoad::RoadManager::Instance()->LoadCompleted; }, 20));
    EXPECT_EQ(All<GameRoad::Road>().size(), 10u);

    // The next level plays as the first did.
    StartLevel(2);
    // This test never clears the park, so the six cars are those the scene opens with.
    EXPECT_EQ(Cars().size(), 6u);
}

TEST_F(RoadLevelTest, ACarModelWithoutAMoverIsLeftOutAndTheRunStillEnds) {
    // The overlay is in place before the scene opens, so the scene never sees the complete model.
    OverlayAssets({{"PlayerCars/Pipkin.json", WithoutComponent("PlayerCars/Pipkin.json", "PlayerCarMove")}});
    LogCapture log;
    OpenQuietRoad();
    ShortLevels(20);
    ClearPark();
    ParkCar(1, "Morva", 1);
    ParkCar(2, "Pipkin", 2);
    StartLevel(1);
    EXPECT_TRUE(LoggedWith(log, {"Pipkin", "left out", "PlayerCarMove"}));
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(PlayerCarsManager::Instance().PlayerCars.size(), 1u);
    ASSERT_TRUE(WaitFor(GameState::Finished, 5));
    // WaitFor returns as soon as the state is Finished, when the finish window may still be open.
    // The arrival is then visible in the count alone, so either sign is accepted.
    EXPECT_TRUE(play->ChallengeCompleted || play->ReachEndCarCount == 1);

    // With only that car parked nothing drives: the level is lost in the first frame of the run.
    play->Init();
    ClearPark();
    ParkCar(2, "Pipkin", 2);
    // With no car on the road, the condition that every car has stopped holds at once, so the run
    // ends as a loss without stars instead of waiting forever.
    StartLevel(1);
    EXPECT_EQ(play->GameState, GameState::Finished);
    EXPECT_EQ(play->StarCount, 0);
}

TEST_F(RoadLevelTest, ACarLevelMissingFromTheBuffTableIsLeftOutAndTheRunStillEnds) {
    eng::Json buffs = eng::Json::parse(*eng::Resources::LoadText("Data/LvsBuff.json"));
    eng::Json kept = eng::Json::array();
    for (const auto& row : buffs["LvBuffs"])
        if (row["Merge_Lv"] != 2) kept.push_back(row);
    // Only the rows are replaced; whatever else the table file holds is written back as it was.
    buffs["LvBuffs"] = kept;
    OverlayAssets({{"Data/LvsBuff.json", buffs.dump()}});
    LogCapture log;
    OpenQuietRoad();
    ShortLevels(20);
    ClearPark();
    ParkCar(1, "Morva", 1);
    // Pipkin's model is intact here. What is missing is the table row for its level, so the car
    // has no durability to start with.
    ParkCar(2, "Pipkin", 2);
    StartLevel(1);
    EXPECT_TRUE(LoggedWith(log, {"Pipkin", "left out", "level 2"}));
    EXPECT_EQ(Cars().size(), 1u);
    ASSERT_TRUE(WaitFor(GameState::Finished, 5));
}

TEST_F(RoadLevelTest, APickupOfUnknownTypeIsLeftOutAndTheOthersStillAppear) {
    eng::Json odd = eng::Json::parse(*eng::Resources::LoadText("Road/Buffs/OilBuff_2.json"));
    // The loop variable is a reference, so the new type lands in the document itself and is part
    // of the text dumped below.
    for (auto& c : odd["components"])
        if (c["type"] == "GameBuff") c["fields"]["Buff"] = 9;
    OverlayAssets({{"Road/Buffs/OilBuff_2.json", odd.dump()}});
    // The capture starts before the scene opens, because the pickup is rejected while the scene
    // loads and not when a level starts.
    LogCapture log;
    // The scene is opened directly, since OpenQuietRoad would switch the pickups off.
    OpenMainScene();
    EXPECT_TRUE(LoggedWith(log, {"OilBuff_2", "left out", "unknown pickup type 9"}));
    BuffsMgr* buffs = BuffsMgr::Instance();
    EXPECT_EQ(buffs->PrefabDic.count(GameBuff::BuffType::OilBuff_2), 0u);
    EXPECT_EQ(buffs->PrefabDic.count(GameBuff::BuffType::OilBuff_1), 1u);
    // Twenty calls at z 500 to 690 give the loader many chances to pick the rejected type, and the
    // test needs just one pickup to appear.
    for (int i = 0; i < 20; ++i)
        buffs->LoadBuff({0, 0.02f, 500.0f + 10 * i});
    // Without this check the loop below would also pass on an empty cache and prove nothing.
    ASSERT_FALSE(buffs->BuffsCache.empty()) << "fuel cans of the known type still appear";
    for (const auto& b : buffs->BuffsCache)
        EXPECT_EQ(b->Buff, GameBuff::BuffType::OilBuff_1);
    ShortLevels(20);
    StartLevel(1);
    ASSERT_TRUE(WaitFor(GameState::Finished, 5));
}
