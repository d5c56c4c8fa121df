#pragma once
// The buy-a-car button's progression in the normal park ("Data/MergeCarUpgrade", top add-car
// level 16) and the player's best car level, MergedOutCarMaxLv.
#include "park/MergeCarUpgradeStore.h"

class MergeCarUpgradeMgr : public MergeCarUpgradeStore {
public:
    static MergeCarUpgradeMgr& Instance();
    MergeCarUpgradeMgr();
};
