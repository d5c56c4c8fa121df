/*
 * Hands out one lazily created instance; the table logic stays in the base class.
 */
#include "monster/MonsterLvStarManager.h"

#include "engine/core/Singleton.h"

MonsterLvStarManager& MonsterLvStarManager::Instance() {
    return eng::Lazy<MonsterLvStarManager>::Get();
}
