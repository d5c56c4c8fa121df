/*
 * Keeps one shared list of the player cars and answers questions or passes orders over it. Init
 * empties the list, Registe fills it, and a car leaves it through Remove or on reaching the
 * finish. Nearly all the methods go through EachMover, so destroyed cars and cars without a player
 * mover are skipped in one place. EnableMove on the mover decides whether a car counts as moving.
 */
#include "road/PlayerCarsManager.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "road/PlayerCarMove.h"

PlayerCarsManager& PlayerCarsManager::Instance() {
    return eng::Lazy<PlayerCarsManager>::Get();
}

// The list is walked directly, so fn must not add or remove cars; ListenerStopOnReachEndPoint,
// which erases, has its own loop.
template <class Fn>
void PlayerCarsManager::EachMover(Fn fn) const {
    for (const auto& ref : PlayerCars) {
        CarInfo* car = ref.get();
        if (!car) continue;
        if (GameMove::PlayerCarMove* mover = car->PlayerMove()) fn(*car, *mover);
    }
}

std::vector<eng::Ref<CarInfo>>::iterator PlayerCarsManager::Find(const CarInfo* cif) {
    return std::find_if(PlayerCars.begin(), PlayerCars.end(),
                        [cif](const eng::Ref<CarInfo>& r) { return r.get() == cif; });
}

void PlayerCarsManager::Init() {
    PlayerCars.clear();
}

void PlayerCarsManager::Registe(CarInfo* cif) {
    if (!cif) return;
    // A car registered twice would be counted twice and get each pickup twice.
    if (Find(cif) != PlayerCars.end()) return;
    PlayerCars.emplace_back(cif);
}

void PlayerCarsManager::Remove(CarInfo* cif) {
    auto it = Find(cif);
    if (cif && it != PlayerCars.end()) PlayerCars.erase(it);
    // A destroyed car counts as absent: its entry goes with it.
    std::erase_if(PlayerCars, [](const eng::Ref<CarInfo>& r) { return !r; });
}

float PlayerCarsManager::GetFarestZPosition() const {
    float far = kNoCar;
    EachMover([&](const CarInfo& car, const GameMove::PlayerCarMove& m) {
        if (m.EnableMove) far = std::max(far, car.ZPosition());
    });
    return far;
}

// The flag is needed because 0 is a valid position and cannot mark "none yet". Moving cars at 12
// and 30 give 12; with none moving the answer is kNoCar.
float PlayerCarsManager::GetLatestZposition() const {
    bool any = false;
    float near = 0;
    EachMover([&](const CarInfo& car, const GameMove::PlayerCarMove& m) {
        if (!m.EnableMove) return;
        near = any ? std::min(near, car.ZPosition()) : car.ZPosition();
        any = true;
    });
    return any ? near : kNoCar;
}

// An empty list counts as all stopped.
bool PlayerCarsManager::AllCarsStoped() const {
    bool moving = false;
    EachMover([&](const CarInfo&, const GameMove::PlayerCarMove& m) { moving = moving || m.EnableMove; });
    return !moving;
}

// Stricter than the negation of AllCarsStoped: a car rolling out with an empty tank still has
// EnableMove, but is not counted here.
bool PlayerCarsManager::HasCarInMove() const {
    bool found = false;
    EachMover([&](const CarInfo&, const GameMove::PlayerCarMove& m) {
        found = found || (m.EnableMove && m.OilRate() > 0);
    });
    return found;
}

void PlayerCarsManager::StartBoost() {
    EachMover([](CarInfo&, GameMove::PlayerCarMove& m) { m.StartBoostSpeed(); });
}

void PlayerCarsManager::EndBoost() {
    EachMover([](CarInfo&, GameMove::PlayerCarMove& m) { m.EndBoostSpeed(); });
}

void PlayerCarsManager::OnGetOilBuff() {
    EachMover([](CarInfo&, GameMove::PlayerCarMove& m) {
        // AddOilOnTiggerOilBuff does not look at EnableMove itself, so stopped cars are kept from
        // refuelling here.
        if (m.EnableMove) m.AddOilOnTiggerOilBuff();
    });
}

void PlayerCarsManager::OnGetBoostBuff() {
    EachMover([](CarInfo&, GameMove::PlayerCarMove& m) {
        if (m.EnableMove) m.BoostOnTriggerBoostBuff();
    });
}

// SetStop leaves EnableMove on during the slow-down, so erasing the car is what keeps the next
// call from counting it again. The index advances only when nothing was erased, since the next car
// moves into the freed place. With targetDis 100 and cars at 101, 99 and 100, it returns 2 and the
// car at 99 stays.
int PlayerCarsManager::ListenerStopOnReachEndPoint(float targetDis) {
    int stopped = 0;
    for (size_t i = 0; i < PlayerCars.size();) {
        CarInfo* car = PlayerCars[i].get();
        GameMove::PlayerCarMove* m = car ? car->PlayerMove() : nullptr;
        if (m && m->EnableMove && car->ZPosition() >= targetDis) {
            m->SetStop();
            PlayerCars.erase(PlayerCars.begin() + static_cast<std::ptrdiff_t>(i));
            ++stopped;
            continue;
        }
        ++i;
    }
    return stopped;
}

// The pointers are plain and do not follow a car's destruction, so they should be fetched anew
// rather than kept.
std::vector<GameMove::PlayerCarInfo*> PlayerCarsManager::PlayerCarsInfo() const {
    std::vector<GameMove::PlayerCarInfo*> out;
    for (const auto& ref : PlayerCars)
        if (CarInfo* car = ref.get())
            if (GameMove::PlayerCarInfo* info = car->PlayerCarInfo()) out.push_back(info);
    return out;
}
