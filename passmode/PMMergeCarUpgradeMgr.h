#pragma once
// The Pass park copy's add-car price (always 100 coins for a level-1 car, no table, no counter)
// and its best level, "PassMode_MergedOutCarMaxLv".
#include "park/MergeCarUpgradeStore.h"

class PMMergeCarUpgradeMgr : public MergeCarUpgradeStore {
public:
    static constexpr int kAddCarCost = 100;

    static PMMergeCarUpgradeMgr& Instance();
    PMMergeCarUpgradeMgr();
};
