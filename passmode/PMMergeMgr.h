#pragma once
// The Pass mode's own park store under "PassMode_" keys: 18 slots, the normal merge table and
// "Morva" as the starter, a first-owned car shown in the normal new-car pop-up. Kept for a Pass
// park of its own; nothing loads or uses it today, since the Pass home screen plays on the normal
// park, and it must stay that way while both would write the same slot-unlock keys.
#include "park/ParkStore.h"

class PMMergeMgr : public ParkStore {
public:
    static PMMergeMgr& Instance();
    PMMergeMgr();

    static constexpr const char* kStarterCarId = "Morva";

    static ParkStoreConfig PassConfig();
    static ParkStoreHooks PassHooks();
};
