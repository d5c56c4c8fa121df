// The start-up: from loading the first scene (the initialiser's creation) to the end of its
// first frame, on an empty in-memory store.
#include <benchmark/benchmark.h>

#include "core/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    LaunchOptions options;
    options.dataDir = "/tmp/carlot-bench-startup";
    options.seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        GameBoot::Prepare(options);
        eng::PlayerPrefs::Close();  // in memory: every run is a first launch
        state.ResumeTiming();
        GameBoot::StartFirstScene();
        eng::Player::Get().Frame(1.0f / 70.0f);  // the scene loads at the end of this frame
        eng::Player::Get().Frame(1.0f / 70.0f);  // the initialiser's first frame
    }
    eng::Player::Reset();
    eng::Singletons::ResetAll();
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
