#pragma once
// The Monster levels' targets: the road's level table ("Data/LvsStarDistance") read once more for
// the Monster counter. A level's target is its row's first-star distance; past the last row it
// grows by 10 a level, and a level missing inside the table counts on from the nearest row below.
#include "road/LvStarManager.h"

class MonsterLvStarManager : public LvStarManager {
public:
    static MonsterLvStarManager& Instance();
};
