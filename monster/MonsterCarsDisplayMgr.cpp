/*
 * Binds the shared display store to its own save key through one lazily created instance.
 */
#include "monster/MonsterCarsDisplayMgr.h"

#include "engine/core/Singleton.h"

MonsterCarsDisplayMgr& MonsterCarsDisplayMgr::Instance() {
    return eng::Lazy<MonsterCarsDisplayMgr>::Get();
}

MonsterCarsDisplayMgr::MonsterCarsDisplayMgr() : CarsDisplayStore("Monster_DisplayedCarIds") {}
