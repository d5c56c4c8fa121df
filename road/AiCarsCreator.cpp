/*
 * Sends out traffic one car at a time, with a random wait between cars. CarsInfo is the pool: a
 * spawn first asks its cars for one that can be used again, and only then instantiates a random
 * template and adds it. New and reused cars alike are then started from the spawner's position and
 * heading.
 */
#include "road/AiCarsCreator.h"

#include <algorithm>

#include "core/RemoteConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "road/Move.h"

// Each enable starts a new loop with the full CreateCarsCount.
void AiCarsCreator::OnEnable() {
    StartCoroutine(Spawn());
}

eng::Routine AiCarsCreator::Spawn() {
    int left = CreateCarsCount;
    while (true) {
        // A count of -1 passes this test and is not decremented, so the loop has no end. With 3,
        // three cars are sent and the loop ends after the third wait; with 0, no car is sent.
        if (left <= 0 && left != -1) co_return;
        CreateCar();
        if (left > 0) --left;
        const RemoteConfigMgr& remote = RemoteConfigMgr::Instance();
        co_await eng::WaitForSeconds(
            eng::Random::Range(remote.cfg_createCar_minTime_s(), remote.cfg_createCar_maxTime_s()));
    }
}

eng::Transform* AiCarsCreator::CarHolder() const {
    return transform()->parent() ? transform()->parent() : transform();
}

void AiCarsCreator::CreateCar() {
    CarInfo* car = nullptr;
    // Stops at the first car whose Release() returns true, so no further car is asked to release.
    for (const auto& ref : CarsInfo)
        if (ref && ref->Release()) {
            car = ref.get();
            break;
        }
    if (!car) {
        if (CarsPrefab.empty()) return;
        const std::string& path =
            CarsPrefab[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(CarsPrefab.size())))];
        eng::GameObject* made = eng::Templates::Instantiate(path, CarHolder());
        if (!made) return;  // the template's fault was logged
        car = made->GetComponent<CarInfo>();
        // Tested before the car enters the pool, because the code below uses the mover of any
        // pooled car without a null test.
        if (!car || !car->GetComponent<GameMove::AiCarMove>()) {
            eng::Log::Error("traffic car \"" + path +
                            "\" left out: its model has no CarInfo with an AiCarMove");
            eng::Destroy(made);
            return;
        }
        if (!car->Move) car->Move = car->GetComponent<GameMove::AiCarMove>();
        CarsInfo.emplace_back(car);
    }
    auto* mover = car->GetComponent<GameMove::AiCarMove>();
    mover->Init(transform()->position(), transform()->eulerAngles());
    mover->Parent = transform();
}

void AiCarsCreator::Update() {
    // Drops cars that are gone or marked Destroyed, so the pool does not keep growing with dead
    // entries.
    std::erase_if(CarsInfo, [](const eng::Ref<CarInfo>& r) { return !r || r->Destroyed; });
}

CARLOT_REGISTER_COMPONENT(AiCarsCreator, .Field("CarsPrefab", &AiCarsCreator::CarsPrefab)
                                             .Field("CreateCarsCount", &AiCarsCreator::CreateCarsCount)
                                             .Field("MinRandomTime", &AiCarsCreator::MinRandomTime)
                                             .Field("MaxRandomTime", &AiCarsCreator::MaxRandomTime))
