// One frame of "MainScene" with a full park: 33 unlocked slots, each with a car on it, the board,
// its drag receiver, the camera pan and the scene's canvases, as the home screen shows them.
// BM_ParkFrame is the whole frame (physics step included) with the calls the level controller and
// the home screen make on the board every frame: the automatic merge, the 33 coin clocks (their
// payouts save the balance) and the level labels. BM_ParkFrameWithoutBoard is the same scene with
// the board's scripts off and no such calls, so the difference is the board's own logic.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameBoot.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/ParkCarDrag.h"
#include "park/ParkInfo.h"

namespace {

constexpr float kFrame = 1.0f / 70.0f;

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "carlot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// A park of 33 open slots, every one holding a car (levels 1 to 16, two of each, the rest level 1).
void SaveFullPark() {
    MergeInfoMgr& store = MergeInfoMgr::Instance();
    store.LoadConfig();
    ParkUnits park;
    for (int n = 1; n <= 33; ++n) {
        int lv = n <= 32 ? (n + 1) / 2 : 1;
        std::string id = store.GetCarIdByLv(lv, 1);
        park.parkUnits.push_back({"Park_" + std::to_string(n), id, lv, true, true});
    }
    eng::PlayerPrefs::SetString("ParkInfomation", eng::ToJsonText(park));
    eng::PlayerPrefs::SetInt("InitedFirstCar", 1);
    CarsEquipMgr::Instance().LoadConfig();
    store.LoadConfig();
}

class ParkScene {
public:
    explicit ParkScene(bool full = true) : dir_(TempDir()) {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        LaunchOptions options;
        options.dataDir = dir_;
        options.seed = 7;
        GameBoot::Prepare(options);
        if (full)
            SaveFullPark();
        else
            eng::PlayerPrefs::SetInt("InitedFirstCar", 1);  // no first car is handed out
        eng::SceneManager::LoadScene("MainScene");
        eng::Player::Get().RunFrames(70, kFrame);  // a second to settle: every slot started
    }
    ~ParkScene() {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

// Parked cars the scene shows, to be sure the park is full.
int CarsOnBoard() {
    int cars = 0;
    for (eng::GameObject* go : eng::Player::Get().AllObjects())
        if (auto* slot = go->GetComponent<ParkSlot>(); slot && slot->ParkedCar()) ++cars;
    return cars;
}

ParkManager* FindBoard() {
    for (eng::GameObject* go : eng::Player::Get().AllObjects())
        if (auto* b = go->GetComponent<ParkManager>()) return b;
    std::abort();
}

void BM_ParkFrame(benchmark::State& state) {
    ParkScene scene;
    eng::Player& player = eng::Player::Get();
    ParkManager* board = FindBoard();
    for (auto _ : state) {
        board->AutoMergeListener();
        board->UpdateParksCoin();
        benchmark::DoNotOptimize(board->GetParkCarLvTips());
        player.Frame(kFrame);
    }
    state.counters["cars"] = CarsOnBoard();
}
BENCHMARK(BM_ParkFrame)->Unit(benchmark::kMicrosecond);

void BM_ParkFrameWithoutBoard(benchmark::State& state) {
    ParkScene scene;
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        for (auto* b : go->GetComponents<eng::Behaviour>())
            if (dynamic_cast<ParkSlot*>(b) || dynamic_cast<ParkSlotDrag*>(b) || dynamic_cast<ParkBoard*>(b) ||
                dynamic_cast<ParkCarDrag*>(b))
                b->SetEnabled(false);
    }
    eng::Player& player = eng::Player::Get();
    for (auto _ : state)
        player.Frame(kFrame);
}
BENCHMARK(BM_ParkFrameWithoutBoard)->Unit(benchmark::kMicrosecond);

void BM_EmptyParkFrame(benchmark::State& state) {
    ParkScene scene(false);
    eng::Player& player = eng::Player::Get();
    for (auto _ : state)
        player.Frame(kFrame);
    state.counters["cars"] = CarsOnBoard();
}
BENCHMARK(BM_EmptyParkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
