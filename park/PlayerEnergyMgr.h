#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"

class PlayerEnergyMgr {
public:
    static PlayerEnergyMgr& Instance() { return eng::Lazy<PlayerEnergyMgr>::Get(); }
    // PENDING: the energy cap and recovery clock
    void Init() {}
    // PENDING: energy recovery
    void Update() {}

    // The remote energy cap.
    int MaxEnergy() const { return RemoteConfigMgr::Instance().Cfg_Energy_Max(); }
    bool EnergyFull() const { return PlayerPrefsManager::Instance().PlayerEnergy() >= MaxEnergy(); }
    // PENDING: seconds until the next point of energy from the recovery clock; 0 until then
    int EnergyRecoverLeftSeconds() const { return 0; }
};
