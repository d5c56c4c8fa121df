// Cost of a frame with many running tweens: every piece of a big coin burst moving and scaling.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_FrameWithRunningTweens(benchmark::State& state) {
    eng::Player::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::Transform* t = eng::GameObject::Create("Piece")->transform();
        eng::Tweens::DOLocalMove(t, {static_cast<float>(i % 37), 5, 0}, 0.8f)
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
    eng::Player& player = eng::Player::Get();
    for (auto _ : state)
        player.Frame(1.0f / 70);
    state.SetItemsProcessed(state.iterations() * count);
    eng::Player::Reset();
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
