#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class EnergyDaysMgr {
public:
    static EnergyDaysMgr& Instance() { return eng::Lazy<EnergyDaysMgr>::Get(); }
    // PENDING: the bought days of unlimited energy
    void Init() {}
    // PENDING: the unlimited-energy countdown
    void Update() {}
    // PENDING: whether bought unlimited-energy time is left; none until the countdown exists
    bool HasLeftDays() const { return false; }
    // PENDING: the seconds of unlimited energy left
    int LeftSeconds() const { return 0; }
};
