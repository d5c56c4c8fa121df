#pragma once
// The normal mode's car park: 33 slots, "Morva" as the starter car, and what a first-owned car
// brings in this mode (pop-up in its merge form, collection entry, a slot unlocked by a high
// level, mission progress for unlocked slots). The store itself is ParkStore.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "park/ParkStore.h"

class MergeInfoMgr : public ParkStore {
public:
    static MergeInfoMgr& Instance();
    MergeInfoMgr();

    // Grand prizes of the key chests: not-owned colour 2, 3 or 4 ids, levels 1 up to the best
    // level, until two are found; places not filled stay none (and 0 in lvs).
    std::array<std::optional<std::string>, 2> GetCarIdForRandomChest(std::array<int, 2>& lvs) const;
    // CarLv of every slot in order (-1 for empty slots).
    std::vector<int> ParkingCarsLv() const;
    // A first-owned car of a level at or above "cfg_initParkingPlace" opens the first locked slot.
    void UnlockNewPark(int carLv);

private:
    static ParkStoreConfig NormalConfig();
    static ParkStoreHooks NormalHooks(MergeInfoMgr* self);
};
