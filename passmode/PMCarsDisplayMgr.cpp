/*
 * Binds the shared store of displayed cars to a Pass key.
 */
#include "passmode/PMCarsDisplayMgr.h"

#include "engine/core/Singleton.h"

PMCarsDisplayMgr& PMCarsDisplayMgr::Instance() {
    return eng::Lazy<PMCarsDisplayMgr>::Get();
}

PMCarsDisplayMgr::PMCarsDisplayMgr() : CarsDisplayStore("PassMode_DisplayedCarIds") {}
