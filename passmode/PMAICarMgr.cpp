/*
 * Runs the Pass road's traffic and the cars passing the park, in a world where the player drives
 * toward smaller x. PMAICarMgr::Update tops up a stream and puts the new car in its moving list.
 * From then on the car itself watches the player's position and its own collisions, and reports to
 * the manager when it is wrecked or left behind. A wreck changes to the broken list, which frees
 * its place in the stream for a new car. PMSceneCarsMgr works apart from this, on a timer, while
 * the game waits to start.
 */
#include "passmode/PMAICarMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "passmode/PMPlayMgr.h"
#include "passmode/PassModeCarMgr.h"

namespace {
constexpr float kHitMoving = 60000.0f;
constexpr float kHitStanding = 40000.0f;
constexpr float kFirstPositiveGap = 35.0f;
constexpr float kFirstRelativeGap = 200.0f;

// Drops dead references along with the given car. The pointer is compared and not dereferenced, so
// a car already handed to eng::Destroy can be passed. Every match goes, which matters for a wreck
// that was hit again and is therefore listed twice.
template <class Car>
void Forget(std::vector<eng::Ref<Car>>& list, const Car* car) {
    std::erase_if(list, [car](const eng::Ref<Car>& c) { return !c || c.get() == car; });
}

void PlaceStreamCar(PMTrafficCarMove& car, const eng::Vector3& position, float yaw) {
    car.gameObject()->SetActive(true);
    car.Broken = false;
    if (car.Rig) {
        car.Rig->SetVelocity(eng::Vector3::zero());
        car.Rig->SetAngularVelocity(eng::Vector3::zero());
    }
    car.transform()->SetPosition(position);
    car.transform()->SetEulerAngles({0, yaw, 0});
}
}  // namespace

// ---- the traffic movers

void PMTrafficCarMove::DestroyCar() {
    // PMAICarMgr::Init can reach the same wreck twice through its broken list; the flag lets just
    // the first call destroy it.
    if (Destroyed) return;
    Destroyed = true;
    eng::Destroy(gameObject());
}

void PMTrafficCarMove::OnEnable() {
    InMoving = true;
}

void PMTrafficCarMove::OnDisable() {
    InMoving = false;
    if (Rig) {
        Rig->SetVelocity(eng::Vector3::zero());
        Rig->SetAngularVelocity(eng::Vector3::zero());
    }
}

// The wreck is applied here and not in OnCollisionEnter, so InMoving stays true while the
// collisions are handled. If two driving cars touch, the second callback still sees the first car
// as moving and both get the full push.
void PMTrafficCarMove::LateUpdate() {
    if (BeColliderInCurFrame) {
        BeColliderInCurFrame = false;
        InMoving = false;
        Broken = true;
        OnBroken();
    }
    if (Broken) SetRigClampSpeed();
}

PMTrafficCarMove::PushFactors PMTrafficCarMove::DrawPush(bool otherIsPlayer) const {
    PushFactors f;
    f.a = eng::Random::Range(-0.35f, 0.35f);
    f.b = eng::Random::Range(0.35f, 0.75f);
    // A hit by the player lifts the car half as much again as one by other traffic, 0.15 against
    // 0.1.
    f.h = otherIsPlayer ? 0.15f : 0.1f;
    return f;
}

void PMTrafficCarMove::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    const int layer = collision.gameObject->layer();
    if (layer != PMLayers::PlayerCar && layer != PMLayers::Traffic) return;
    PMCarMove* other = Of(collision.transform);
    const bool otherMoving = other && other->InMoving;
    // Two standing cars, such as wrecks that slide together, do not push each other; one moving
    // side is enough. A touched object without a mover counts as standing.
    if (!InMoving && !otherMoving) return;
    // The strength follows this car's own state: 60000 if it was driving, 40000 if it was already
    // standing when struck.
    const float k = InMoving ? kHitMoving : kHitStanding;
    eng::Vector3 away = transform()->position() - collision.transform->position();
    // Two cars at the same spot give no direction, so dir becomes zero instead of a division by
    // almost nothing. Clearing y after normalizing can leave dir shorter than 1.
    eng::Vector3 dir = away.magnitude() > 0.00001f ? away.normalized() : eng::Vector3::zero();
    dir.y = 0;
    const eng::Vector3 side = collision.transform->right();
    const eng::Vector3 point =
        collision.collider ? collision.collider->ClosestPoint(transform()->position()) : transform()->position();
    const PushFactors f = DrawPush(layer == PMLayers::PlayerCar);
    Push(k, side, f.a, dir, f.b, f.h, point);
    BeColliderInCurFrame = true;
}

void PMPositiveAICarMove::Init(const eng::Vector3& position) {
    PlaceStreamCar(*this, position, kYaw);
}

void PMPositiveAICarMove::Update() {
    // Wrecks run this check too, so a broken car also goes once the player is far enough past it.
    if (!PMAICarMgr::FallenBehind(transform()->position())) return;
    DestroyCar();
    if (PMAICarMgr* mgr = PMAICarMgr::Instance()) mgr->OnPositiveAiCarOutOfView(this);
}

void PMPositiveAICarMove::OnBroken() {
    if (PMAICarMgr* mgr = PMAICarMgr::Instance()) mgr->OnPositiveAiCarBroken(this);
}

void PMRelativeAICarMove::Init(const eng::Vector3& position) {
    PlaceStreamCar(*this, position, kYaw);
}

void PMRelativeAICarMove::Update() {
    if (!PMAICarMgr::FallenBehind(transform()->position())) return;
    DestroyCar();
    if (PMAICarMgr* mgr = PMAICarMgr::Instance()) mgr->OnRelativeAiCarOutOfView(this);
}

PMTrafficCarMove::PushFactors PMRelativeAICarMove::DrawPush(bool otherIsPlayer) const {
    PushFactors f;
    if (!otherIsPlayer) {
        f.a = eng::Random::Range(-0.35f, 0.35f);
        f.b = eng::Random::Range(0.35f, 0.75f);
        f.h = eng::Random::Range(0.15f, 0.2f);
        return f;
    }
    // Hit by the player, an oncoming car is always thrown clearly aside, and the straighter the
    // hit, the higher it flies.
    f.a = eng::Random::Range(-0.5f, 0.5f);
    // Values near zero are moved out to the nearest edge of the gap: -0.1 becomes -0.15, while 0
    // and 0.1 become 0.15.
    if (f.a > -0.15f && f.a < 0.0f) f.a = -0.15f;
    if (f.a >= 0.0f && f.a < 0.15f) f.a = 0.15f;
    f.b = eng::Random::Range(0.35f, 0.75f);
    // The lift lies between 0.1 and 0.2. A side factor of 0.15 gives 0.5 / 0.16 = 3.1, capped at
    // 2, so 0.2; 0.35 gives about 0.14; 0.5 gives 0.98, raised to 1, so 0.1.
    f.h = 0.1f * std::clamp(0.5f / (std::fabs(f.a) + 0.01f), 1.0f, 2.0f);
    return f;
}

void PMRelativeAICarMove::OnBroken() {
    if (PMAICarMgr* mgr = PMAICarMgr::Instance()) mgr->OnRelativeAiCarBroken(this);
}

void PMSceneAiCarMove::Init(const eng::Vector3& position, const eng::Vector3& angles) {
    gameObject()->SetActive(true);
    Broken = false;
    transform()->SetPosition(position);
    transform()->SetEulerAngles(angles);
}

void PMSceneAiCarMove::Update() {
    PMPlayMgr* play = PMPlayMgr::Instance();
    // Set again each frame, so a speed from the template does not last. Without a play manager the
    // car uses the run speed.
    MoveSpeed = play && play->GameState == ::GameState::WaitingToStart ? kIdleSpeed : kRunSpeed;
}

// ---- the two streams

void PMAICarMgr::Awake() {
    instance_ = this;
}

void PMAICarMgr::OnDestroy() {
    // Cleared only if it still points here, so a manager that woke later keeps its place.
    if (instance_.get() == this) instance_.reset();
}

bool PMAICarMgr::FallenBehind(const eng::Vector3& car) {
    PassModeCarMgr* mgr = PassModeCarMgr::Instance();
    const float playerX = mgr ? mgr->PlayerCarPosition().x : 0.0f;
    // A larger x is behind the player. With the player at -100, a car at -59 is 41 behind and
    // goes, while one at -60 is exactly 40 behind and stays. Without a car manager the player
    // counts as standing at x 0.
    return playerX < car.x && car.x - playerX > kBehindDistance;
}

void PMAICarMgr::Init() {
    // DestroyCar does not report to the manager, so no list changes while it is being walked; the
    // lists are cleared afterwards.
    auto destroyAll = [](auto& list) {
        for (auto& car : list)
            if (car) car->DestroyCar();
        list.clear();
    };
    destroyAll(MovingPositiveAiCars);
    destroyAll(BrokenPositiveAiCars);
    destroyAll(MovingRelativeAiCars);
    destroyAll(BrokenRelativeAiCars);
}

void PMAICarMgr::OnPositiveAiCarOutOfView(PMPositiveAICarMove* car) {
    Forget(MovingPositiveAiCars, car);
    Forget(BrokenPositiveAiCars, car);
}

void PMAICarMgr::OnRelativeAiCarOutOfView(PMRelativeAICarMove* car) {
    Forget(MovingRelativeAiCars, car);
    Forget(BrokenRelativeAiCars, car);
}

void PMAICarMgr::OnPositiveAiCarBroken(PMPositiveAICarMove* car) {
    Forget(MovingPositiveAiCars, car);
    BrokenPositiveAiCars.emplace_back(car);
}

void PMAICarMgr::OnRelativeAiCarBroken(PMRelativeAICarMove* car) {
    Forget(MovingRelativeAiCars, car);
    BrokenRelativeAiCars.emplace_back(car);
}

void PMAICarMgr::Update() {
    PassModeCarMgr* mgr = PassModeCarMgr::Instance();
    // Outside these two states no car is added, but cars already on the road still remove
    // themselves.
    if (!mgr || (mgr->CarState != PMCarState::PreMove && mgr->CarState != PMCarState::Playing)) return;
    // Same-way cars face smaller x, so +1 along their forward leads farther ahead; oncoming cars
    // face the player and need -1.
    TopUp(MovingPositiveAiCars, PositiveAICarsPrefab, kFirstPositiveGap, PositiveZposition, 25.0f, 70.0f, 1.0f);
    TopUp(MovingRelativeAiCars, RelativeAICarsPrefab, kFirstRelativeGap, RelativeZPosition, 50.0f, 180.0f, -1.0f);
}

// Adds at most one car per call, beyond the one farthest ahead. Only moving cars count toward the
// limit, so wrecks do not hold up the stream.
template <class Car>
void PMAICarMgr::TopUp(std::vector<eng::Ref<Car>>& moving, const std::vector<std::string>& prefabs,
                       float firstGap, float lane, float minGap, float maxGap, float towardFarthest) {
    std::erase_if(moving, [](const eng::Ref<Car>& c) { return !c; });
    if (static_cast<int>(moving.size()) >= kMaxMovingCars) return;
    eng::Vector3 place;
    if (moving.empty()) {
        // The first car is measured from the manager's own position and not from the player.
        place = {transform()->position().x - firstGap, 0, lane};
    } else {
        float farthest = 0;
        bool first = true;
        for (const auto& car : moving) {
            eng::Vector3 p = car->transform()->position();
            // Farthest ahead means smallest x. A gap is drawn for each car that beats the ones
            // before it, and the last one drawn counts. An oncoming car at x -200 with a gap of
            // 100 puts the next at -300.
            if (!first && p.x >= farthest) continue;
            first = false;
            farthest = p.x;
            float u = eng::Random::Range(minGap, maxGap);
            place = p + car->transform()->forward() * (u * towardFarthest);
        }
    }
    if (prefabs.empty()) {
        // Both streams share this flag, so the error is logged once even if both lists are empty.
        if (!loggedEmpty_) eng::Log::Error("PMAICarMgr: a traffic stream has no car templates; it stays empty");
        loggedEmpty_ = true;
        return;
    }
    // The index relies on the integer Range leaving out its upper bound.
    const std::string& path = prefabs[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(prefabs.size())))];
    eng::GameObject* go = eng::Templates::Instantiate(path, transform());
    Car* car = go ? go->GetComponent<Car>() : nullptr;
    if (!car) {
        // The template's fault was logged, or it has no mover of this stream: the car is left out.
        if (go) {
            eng::Log::Error("traffic template " + path + " has no mover of its stream; left out");
            eng::DestroyImmediate(go);
        }
        return;
    }
    moving.emplace_back(car);
    car->Init(place);
}

// ---- idle scenery cars

void PMSceneCarsMgr::Init() {
    CreateActive = true;
    for (auto& car : Cars)
        if (car) eng::Destroy(car->gameObject());
    Cars.clear();
}

void PMSceneCarsMgr::Update() {
    PMPlayMgr* play = PMPlayMgr::Instance();
    // In other game states neither spawning nor removal runs, and the cars already made stay
    // listed.
    if (!play || play->GameState != ::GameState::WaitingToStart) return;
    TimeClock += eng::Time::deltaTime();
    // TimeClock starts at 2, above the interval of 1.5, so the first car comes without a wait.
    // While CreateActive is false the clock keeps growing, and a car follows at once when it is
    // set again.
    if (TimeClock >= kSpawnInterval && CreateActive && !CarsPrefab.empty()) {
        TimeClock = 0;
        const std::string& path =
            CarsPrefab[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(CarsPrefab.size())))];
        if (eng::GameObject* go = eng::Templates::Instantiate(path, transform())) {
            if (auto* mover = go->GetComponent<PMSceneAiCarMove>())
                mover->Init(transform()->position(), transform()->eulerAngles());
            Cars.emplace_back(go->transform());
        }
    }
    std::erase_if(Cars, [](const eng::Ref<eng::Transform>& c) { return !c; });
    // The cars start from one place at one speed, so the oldest, at the front, is the first to get
    // 85 away. At most one is removed per frame.
    if (!Cars.empty() && std::fabs(Cars.front()->position().x - transform()->position().x) >= kLifeDistance) {
        eng::Destroy(Cars.front()->gameObject());
        Cars.erase(Cars.begin());
    }
}

namespace {
// MoveSpeed and Rig are inherited members, so one template can register them for each concrete
// mover.
template <class T>
void TrafficFields(eng::ComponentTypeBuilder<T> builder) {
    builder.Field("MoveSpeed", &T::MoveSpeed).Field("Rig", &T::Rig);
}
}  // namespace

CARLOT_REGISTRATION {
    TrafficFields(eng::ComponentRegistry::Type<PMPositiveAICarMove>("PMPositiveAICarMove"));
    TrafficFields(eng::ComponentRegistry::Type<PMRelativeAICarMove>("PMRelativeAICarMove"));
    TrafficFields(eng::ComponentRegistry::Type<PMSceneAiCarMove>("PMSceneAiCarMove"));
    eng::ComponentRegistry::Type<PMAICarMgr>("PMAICarMgr")
        .Field("PositiveAICarsPrefab", &PMAICarMgr::PositiveAICarsPrefab)
        .Field("RelativeAICarsPrefab", &PMAICarMgr::RelativeAICarsPrefab)
        .Field("PositiveZposition", &PMAICarMgr::PositiveZposition)
        .Field("RelativeZPosition", &PMAICarMgr::RelativeZPosition);
    eng::ComponentRegistry::Type<PMSceneCarsMgr>("PMSceneCarsMgr").Field("CarsPrefab", &PMSceneCarsMgr::CarsPrefab);
}
