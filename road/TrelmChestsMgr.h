#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class TrelmChestsMgr {
public:
    static TrelmChestsMgr& Instance() { return eng::Lazy<TrelmChestsMgr>::Get(); }
    // PENDING: the road's level chests
    void Init() {}
    // PENDING: a won new level puts a chest into the first empty chest slot
    void AddChest(int /*openEnergy*/) {}
};
