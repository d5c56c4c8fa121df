#pragma once
// The Monster truck ids the Monster collection shows ("Monster_DisplayedCarIds").
#include "park/CarsDisplayMgr.h"

class MonsterCarsDisplayMgr : public CarsDisplayStore {
public:
    static MonsterCarsDisplayMgr& Instance();
    MonsterCarsDisplayMgr();
};
