#pragma once
// The Monster add-car button's progression ("Data/Monster_MergeCarUpgrade" under "Monster_" keys,
// top add-car level 15) and the Monster park's best level, MergedOutCarMaxLv.
#include "park/MergeCarUpgradeStore.h"

class MonsterMergeCarUpgradeMgr : public MergeCarUpgradeStore {
public:
    static MonsterMergeCarUpgradeMgr& Instance();
    MonsterMergeCarUpgradeMgr();
};
