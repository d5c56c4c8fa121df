#pragma once
// The distance table of the road levels, "Data/LvsStarDistance": Star_1 is a level's target
// distance. Read by the level tables of the normal, Monster and Pass modes.
#include <vector>

#include "engine/data/Json.h"

struct StarsDistacne {
    int Level = 0;
    int Star_1 = 0;
    int Star_2 = 0;
    int Star_3 = 0;
};
CARLOT_JSON_RECORD(StarsDistacne, Level, Star_1, Star_2, Star_3)

struct LvsStarsDistance {
    std::vector<StarsDistacne> DistanceInfo;
};
CARLOT_JSON_RECORD(LvsStarsDistance, DistanceInfo)
