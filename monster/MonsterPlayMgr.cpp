#include "monster/MonsterPlayMgr.h"

MonsterPlayMgr* MonsterPlayMgr::Instance() {
    return nullptr;
}
