#pragma once
// The player cars on the road, in the order they were made: the farthest moving car, whether all
// have stopped, boost and pickups for every car, and the stop-and-count at the finish line. Used
// by the level controllers of the main and Monster scenes.
#include <vector>

#include "engine/core/Object.h"
#include "road/CarInfo.h"

class PlayerCarsManager {
public:
    static PlayerCarsManager& Instance();

    // What GetFarestZPosition answers while no car moves.
    static constexpr float kNoCar = -3.4028235e38f;

    std::vector<eng::Ref<CarInfo>> PlayerCars;

    void Init();
    void Registe(CarInfo* cif);
    void Remove(CarInfo* cif);
    float GetFarestZPosition() const;
    float GetLatestZposition() const;
    bool AllCarsStoped() const;
    bool HasCarInMove() const;
    void StartBoost();
    void EndBoost();
    void OnGetOilBuff();
    void OnGetBoostBuff();
    // Stops and unregisters every moving car at or past targetDis; returns how many.
    int ListenerStopOnReachEndPoint(float targetDis);
    std::vector<GameMove::PlayerCarInfo*> PlayerCarsInfo() const;

private:
    std::vector<eng::Ref<CarInfo>>::iterator Find(const CarInfo* cif);
    // Listed cars that still exist, with their movers.
    template <class Fn>
    void EachMover(Fn fn) const;
};
