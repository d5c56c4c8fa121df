#pragma once
// The Monster park's store: 18 slots under "Monster_" keys, the Monster merge table, the owned
// truck ids, and what a first-owned truck brings in this mode (the Monster new-truck pop-up, the
// Monster market's chances refilled; no slot unlock, no missions). The store itself is ParkStore.
#include "park/ParkStore.h"

class MonsterMergeInfoMgr : public ParkStore {
public:
    static MonsterMergeInfoMgr& Instance();
    MonsterMergeInfoMgr();

    static constexpr const char* kStarterCarId = "Doggy Monster Truck Preset";

    // The differences from the normal park, in one place.
    static ParkStoreConfig MonsterConfig();
    static ParkStoreHooks MonsterHooks();
};
