// One frame of a road level in full swing, and beside it one frame of a Pass run with both
// traffic streams full. The road level: 33 player cars driving (one per park slot, levels 1 to
// 17) through streets full of traffic, with the level controller, road recycling, the fuel gauge,
// pickups, the camera rig and the physics step. Fuel and durability are made endless so the run
// stays in full swing however many frames the benchmark asks for. The busy variants send a traffic
// car from every spawner each second (remote settings), which fills the streets about four times as
// much. The Monster variant is a run of "MonsterPlayScene" with its full board: 18 trucks (levels 1
// to 15) on the same road, loaded from the scene asset as the game loads it.
#include "tests/support/ParkStartUp.h"
#include "tests/support/SceneComponents.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameBoot.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "platform/LocalRemoteConfigService.h"
#include "park/BoostUpgradeMgr.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/FinishRewardMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "engine/core/SceneManager.h"
#include "monster/MonsterCarFuelMgr.h"
#include "monster/MonsterCarFuelUpgradeMgr.h"
#include "monster/MonsterCarsDisplayMgr.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/MonsterLvStarManager.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "road/AiCarsCreator.h"
#include "road/CarBoostMgr.h"
#include "road/LvStarManager.h"
#include "road/PlayManager.h"
#include "road/PlayerCarMove.h"
#include "road/RoadManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/SceneManager.h"
#include "passmode/PMAICarMgr.h"
#include "passmode/PMPlayMgr.h"
#include "passmode/PassModeCarMgr.h"

namespace {

constexpr int kSlots = 33;

struct RoadLevel {
    std::string dataDir;
    int traffic = 0;
    int cars = 0;

    enum class Mode { Normal, Busy, Monster };
    explicit RoadLevel(bool busy = false) : RoadLevel(busy ? Mode::Busy : Mode::Normal) {}
    explicit RoadLevel(Mode mode) {
        const bool busy = mode == Mode::Busy;
        eng::Log::SetEcho(false);
        dataDir = (std::filesystem::temp_directory_path() / "carlot-road-bench").string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        if (busy)
            std::ofstream(dataDir + "/remote_config.json")
                << R"({"cfg_createCar_minTime_s": 1, "cfg_createCar_maxTime_s": 1})";
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::Clock::SetFake({2026, 3, 2, 10, 0, 0});
        LaunchOptions launch;
        launch.dataDir = dataDir;
        launch.seed = 7;
        GameBoot::Prepare(launch);
        if (auto remote = std::dynamic_pointer_cast<LocalRemoteConfigService>(RemoteConfigService::Current())) {
            remote->Fetch(0, [](auto) {});
            remote->FetchAndActivate();
            remote->WaitIdle();
        }
        LoadPark();
        eng::EventSystem::Ensure();
        if (mode == Mode::Monster) {
            StartMonsterRun();
        } else {
            PlayManager* play = eng::GameObject::Create("PlayManager")->AddComponent<PlayManager>();
            Frames(15);  // the park state and the road's ten segments
            play->InitChallengePlay(1);
            play->TargetDistance = 1000000;
            play->Play();
        }
        if (CarBoostMgr* gauge = CarBoostMgr::Instance()) gauge->UseOil = false;
        for (GameMove::PlayerCarMove* car : All<GameMove::PlayerCarMove>()) {
            car->UseOil = false;
            car->InitCarInfo(1e9f, 1e9f);
            ++cars;
        }
        Frames(70 * 15);  // every shown street fills up with traffic
        for (CarInfo* info : All<CarInfo>())
            if (info->IsTraffic() && info->gameObject()->activeInHierarchy()) ++traffic;
    }
    ~RoadLevel() {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::PlayerPrefs::Close();
        std::filesystem::remove_all(dataDir);
    }

    static void Frames(int n, float dt = 1.0f / 70.0f) {
        for (int i = 0; i < n; ++i)
            eng::Player::Get().Frame(dt);
    }
    template <class T>
    static std::vector<T*> All() {
        return AllComponents<T>();
    }

    // The Monster park full (18 trucks), its scene loaded, a far target and the drive started.
    static void StartMonsterRun() {
        MonsterCarsDisplayMgr::Instance().LoadConfig();
        MonsterCarsEquipMgr::Instance().LoadConfig();
        MonsterMergeInfoMgr& park = MonsterMergeInfoMgr::Instance();
        park.LoadConfig();
        MonsterMergeCarUpgradeMgr::Instance().LoadConfig();
        MonsterChestsMgr::Instance().Init();
        MonsterLvStarManager::Instance().Init();
        MonsterCarFuelUpgradeMgr::Instance().LoadConfig();
        park.InitFirstPark();
        park.UnlockAllParks();
        for (int slot = 1; slot <= 18; ++slot) {
            int lv = (slot - 1) % park.MaxLv() + 1;
            park.UpdateParkInfo({"Park_" + std::to_string(slot), park.GetCarIdByLv(lv, 1), lv, true, true});
        }
        MonsterCarFuelMgr::Instance().UpdateFuel();
        eng::SceneManager::LoadScene("MonsterPlayScene");
        Frames(15);
        MonsterPlayMgr* play = MonsterPlayMgr::Instance();
        play->TargetDistance = 1000000;
        play->Play();
    }

    // Every slot open and holding a car, levels 1 to 17 round and round.
    static void LoadPark() {
        LoadParkTables();
        LvStarManager::Instance().Init();
        MergeInfoMgr& park = MergeInfoMgr::Instance();
        park.InitFirstPark();
        park.UnlockAllParks();
        CarCollectionMgr::Instance().Init();
        for (int slot = 1; slot <= kSlots; ++slot) {
            int lv = (slot - 1) % park.MaxLv() + 1;
            park.UpdateParkInfo({"Park_" + std::to_string(slot), park.GetCarIdByLv(lv, 1), lv, true, true});
        }
    }
};

void Report(benchmark::State& state, const RoadLevel& level) {
    state.counters["player_cars"] = level.cars;
    state.counters["traffic_cars"] = level.traffic;
}

// A frame as the game runs them, 1/70 s: five frames in seven hold a physics step.
void BM_RoadLevelFrame(benchmark::State& state) {
    RoadLevel level;
    for (auto _ : state)
        eng::Player::Get().Frame(1.0f / 70.0f);
    Report(state, level);
}
BENCHMARK(BM_RoadLevelFrame)->Unit(benchmark::kMillisecond);

// The dearer frame: one that holds a physics step.
void BM_RoadLevelFrameWithStep(benchmark::State& state) {
    RoadLevel level;
    for (auto _ : state)
        eng::Player::Get().Frame(0.02f);
    Report(state, level);
}
BENCHMARK(BM_RoadLevelFrameWithStep)->Unit(benchmark::kMillisecond);

void BM_BusyRoadLevelFrame(benchmark::State& state) {
    RoadLevel level(true);
    for (auto _ : state)
        eng::Player::Get().Frame(1.0f / 70.0f);
    Report(state, level);
}
BENCHMARK(BM_BusyRoadLevelFrame)->Unit(benchmark::kMillisecond);

void BM_BusyRoadLevelFrameWithStep(benchmark::State& state) {
    RoadLevel level(true);
    for (auto _ : state)
        eng::Player::Get().Frame(0.02f);
    Report(state, level);
}
BENCHMARK(BM_BusyRoadLevelFrameWithStep)->Unit(benchmark::kMillisecond);

// A Monster run's frame with its full board, on the same road and traffic.
void BM_MonsterLevelFrame(benchmark::State& state) {
    RoadLevel level(RoadLevel::Mode::Monster);
    for (auto _ : state)
        eng::Player::Get().Frame(1.0f / 70.0f);
    Report(state, level);
}
BENCHMARK(BM_MonsterLevelFrame)->Unit(benchmark::kMillisecond);

// A Pass run in the scene "PassCarPlay": the first slot's car on the road with endless fuel and
// durability, both streams at their seven cars, the road and pickups following it.
struct PassRun {
    std::string dataDir;
    int traffic = 0;

    PassRun() {
        eng::Log::SetEcho(false);
        dataDir = (std::filesystem::temp_directory_path() / "carlot-pass-bench").string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::Clock::SetFake({2026, 3, 2, 10, 0, 0});
        LaunchOptions launch;
        launch.dataDir = dataDir;
        launch.seed = 7;
        GameBoot::Prepare(launch);
        RoadLevel::LoadPark();
        PlayerPrefsManager::Instance().SetSlowDownGuide(1);  // the guide would pause the run
        eng::EventSystem::Ensure();
        eng::SceneManager::LoadScene("PassCarPlay");
        RoadLevel::Frames(2);
        PMPlayMgr::Instance()->Play();
        RoadLevel::Frames(70 * 3);  // out of the park and onto the road
        if (PassCarMove* car = PassModeCarMgr::Instance()->CarMoveInfo.get()) {
            car->CarOil = car->LeftOil = 1e9f;
            car->CarBlood = car->LeftBlood = 1e9f;
        }
        RoadLevel::Frames(70 * 5);
        PMAICarMgr* streams = PMAICarMgr::Instance();
        traffic = static_cast<int>(streams->MovingPositiveAiCars.size() + streams->MovingRelativeAiCars.size());
    }
    ~PassRun() {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::PlayerPrefs::Close();
        std::filesystem::remove_all(dataDir);
    }
};

void BM_PassRunFrame(benchmark::State& state) {
    PassRun run;
    for (auto _ : state)
        eng::Player::Get().Frame(1.0f / 70.0f);
    state.counters["traffic_cars"] = run.traffic;
}
BENCHMARK(BM_PassRunFrame)->Unit(benchmark::kMillisecond);

void BM_PassRunFrameWithStep(benchmark::State& state) {
    PassRun run;
    for (auto _ : state)
        eng::Player::Get().Frame(0.02f);
    state.counters["traffic_cars"] = run.traffic;
}
BENCHMARK(BM_PassRunFrameWithStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
