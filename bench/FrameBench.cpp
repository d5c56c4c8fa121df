// One frame of the loop: empty, and with a few hundred idle behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    // The player is shared by the whole process, so it is reset before and after to keep one
    // benchmark's objects out of another's frames.
    eng::Player::Reset();
    eng::Player& p = eng::Player::Get();
    for (auto _ : state) p.Frame(1.0f / 70.0f);
    eng::Player::Reset();
}
BENCHMARK(BM_EmptyFrame);

struct Idle : eng::Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    eng::Player::Reset();
    // The count is 100, then 1000, from the Arg calls below. Creating the objects stays outside
    // the timed loop.
    for (int i = 0; i < state.range(0); ++i) eng::GameObject::Create("Idle")->AddComponent<Idle>();
    eng::Player& p = eng::Player::Get();
    for (auto _ : state) p.Frame(1.0f / 70.0f);
    eng::Player::Reset();
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
