// One physics step of a busy road: 33 player cars driving on, 40 traffic cars crossing in the streets
// and 20 triggers (pickups and street ends), every car moved by its own step as the movers do; the
// traffic rides its lanes as kinematic bodies, as the game's untouched traffic does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace eng;

constexpr int kCarLayer = 10;
constexpr float kRoadLength = 400;

// A mover's share of the step: its own step forward, the downward push, and a contact handler.
struct BenchMover : Behaviour {
    Vector3 step;
    int contacts = 0;
    void FixedUpdate() override { Move(); }
    void Move() {
        transform()->Translate(step, Space::Self);
        Vector3 p = transform()->position();
        if (p.z > kRoadLength - 10) transform()->SetPosition({p.x, p.y, 10});
        if (p.x > 20) transform()->SetPosition({-20, p.y, p.z});
        if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(Vector3::up() * (-20.0f * rb->mass()));
    }
    void OnCollisionStay(const Collision& c) override {
        if (c.gameObject->layer() == kCarLayer) ++contacts;
    }
    void OnTriggerEnter(Collider*) override { ++contacts; }
};

GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, int layer,
                Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

std::vector<BenchMover*> BuildRoad() {
    Player::Reset();
    std::vector<BenchMover*> movers;
    for (int s = 0; s < 10; ++s) {
        GameObject* segment = GameObject::Create("Segment" + std::to_string(s));
        segment->transform()->SetPosition({0, 0, s * 40.0f});
        Box("Road", {0, -0.5f, s * 40.0f + 20}, {60, 1, 40}, 0, segment->transform());
        // A street per segment with its traffic under the segment, as the spawners do.
        for (int t = 0; t < 4; ++t) {
            GameObject* car = Box("Traffic", {-20.0f + t * 10.0f, 0.5f, s * 40.0f + 25}, {2, 1, 4}, kCarLayer,
                                  segment->transform());
            car->transform()->SetEulerAngles({0, 90, 0});
            Rigidbody* rb = car->AddComponent<Rigidbody>();
            rb->SetMass(20);
            rb->SetIsKinematic(true);
            auto* m = car->AddComponent<BenchMover>();
            m->step = {0, 0, 0.08f};
            movers.push_back(m);
        }
        // Two triggers per segment: a pickup on the road and the street's end.
        Box("Pickup", {0, 0.5f, s * 40.0f + 10}, {1.5f, 1, 1.5f}, 0, segment->transform())
            ->GetComponent<BoxCollider>()
            ->SetIsTrigger(true);
        Box("End", {21, 1, s * 40.0f + 25}, {1, 2, 8}, 0, segment->transform())
            ->GetComponent<BoxCollider>()
            ->SetIsTrigger(true);
    }
    for (int i = 0; i < 33; ++i) {
        GameObject* car =
            Box("Player" + std::to_string(i), {(i % 3 - 1) * 2.4f, 0.5f, 10.0f + (i / 3) * 5.0f}, {2, 1, 4},
                kCarLayer, nullptr);
        car->AddComponent<Rigidbody>()->SetMass(50);
        auto* m = car->AddComponent<BenchMover>();
        m->step = {0, 0, 0.1f + 0.002f * (i % 5)};  // slightly different speeds: some bump
        movers.push_back(m);
    }
    Player::Get().RunFrames(70);  // settle on the road
    return movers;
}

// The physics step alone: the cars' moves are made first, as their FixedUpdate would.
void BM_PhysicsStep(benchmark::State& state) {
    std::vector<BenchMover*> movers = BuildRoad();
    detail::World& world = detail::World::Get();
    for (auto _ : state) {
        state.PauseTiming();
        for (BenchMover* m : movers)
            m->Move();
        state.ResumeTiming();
        world.Step(Time::fixedDeltaTime());
    }
    int contacts = 0;
    for (BenchMover* m : movers)
        contacts += m->contacts;
    state.counters["car_events_per_step"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
    Player::Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same step in its parts, to weigh the engine's share (bringing Bullet up to date before the step,
// writing back and sending the events after it) against Bullet's own stepping of the same world.
void BM_PhysicsStepShares(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<BenchMover*> movers = BuildRoad();
    detail::World& world = detail::World::Get();
    double engine = 0, bullet = 0;
    float dt = Time::fixedDeltaTime();
    for (auto _ : state) {
        state.PauseTiming();
        for (BenchMover* m : movers)
            m->Move();
        state.ResumeTiming();
        auto t0 = Clock::now();
        world.BeginStep(dt);
        auto t1 = Clock::now();
        world.SimulateStep(dt);
        auto t2 = Clock::now();
        world.EndStep();
        auto t3 = Clock::now();
        engine += std::chrono::duration<double, std::micro>((t1 - t0) + (t3 - t2)).count();
        bullet += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    state.counters["engine_us"] = benchmark::Counter(engine, benchmark::Counter::kAvgIterations);
    state.counters["bullet_us"] = benchmark::Counter(bullet, benchmark::Counter::kAvgIterations);
    state.counters["engine_per_bullet"] = bullet > 0 ? engine / bullet : 0;
    Player::Reset();
}
BENCHMARK(BM_PhysicsStepShares)->Unit(benchmark::kMicrosecond);

// A whole frame holding exactly one fixed step: FixedUpdate of every mover, the step and its events.
void BM_FrameWithOneStep(benchmark::State& state) {
    BuildRoad();
    for (auto _ : state)
        Player::Get().Frame(Time::fixedDeltaTime());
    Player::Reset();
}
BENCHMARK(BM_FrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
