#include "passmode/PMPlayMgr.h"

PMPlayMgr* PMPlayMgr::Instance() {
    return nullptr;
}

void PMPlayMgr::RefleshPark() {}
