#pragma once
// The level targets of the Pass park copy: the road's level table ("Data/LvsStarDistance") read
// once more, with the same rules as the road's own counter.
#include "road/LvStarManager.h"

class PMLvStarManager : public LvStarManager {
public:
    static PMLvStarManager& Instance();
};
