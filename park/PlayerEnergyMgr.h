#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class PlayerEnergyMgr {
public:
    static PlayerEnergyMgr& Instance() { return eng::Lazy<PlayerEnergyMgr>::Get(); }
    // PENDING: the energy cap and recovery clock
    void Init() {}
    // PENDING: energy recovery
    void Update() {}
};
