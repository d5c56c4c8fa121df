// Reads of transforms as movers and the physics sync make them: the world rotation of a child four
// levels down that has not moved since the last read, against a read of its local rotation, and
// the same child's read after its top parent moved (the walk that the cache saves on later reads).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace {

using namespace eng;

// Four levels below a root, each turned and moved a little, as a car model under its road segment.
Transform* DeepChild() {
    Player::Reset();
    Transform* t = GameObject::Create("Road")->transform();
    Transform* root = t;
    for (int depth = 1; depth <= 4; ++depth) {
        t = GameObject::Create("Level" + std::to_string(depth), t)->transform();
        t->SetLocalPosition({0.5f * depth, 0, 2.0f});
        t->SetLocalEulerAngles({0, 10.0f * depth, 0});
    }
    root->SetPosition({0, 0, 40});
    return t;
}

// The same loop for both reads, so the ratio of the two is the cost of the world read alone.
void ReadLoop(benchmark::State& state, Quaternion (*read)(const Transform*)) {
    Transform* t = DeepChild();
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        Quaternion q = read(t);
        benchmark::DoNotOptimize(q);
    }
    Player::Reset();
}

void BM_LocalRotationRead(benchmark::State& state) {
    ReadLoop(state, [](const Transform* t) { return t->localRotation(); });
}
BENCHMARK(BM_LocalRotationRead);

void BM_WorldRotationReadDepth4(benchmark::State& state) {
    ReadLoop(state, [](const Transform* t) { return t->rotation(); });
}
BENCHMARK(BM_WorldRotationReadDepth4);

void BM_WorldRotationReadAfterRootMove(benchmark::State& state) {
    Transform* t = DeepChild();
    Transform* root = t->root();
    float z = 0;
    for (auto _ : state) {
        root->SetPosition({0, 0, z += 0.01f});
        Quaternion q = t->rotation();
        benchmark::DoNotOptimize(q);
    }
    Player::Reset();
}
BENCHMARK(BM_WorldRotationReadAfterRootMove);

}  // namespace

BENCHMARK_MAIN();
