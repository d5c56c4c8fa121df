/*
 * Hands out the one shared level counter, built on first use.
 */
#include "passmode/PMLvStarManager.h"

#include "engine/core/Singleton.h"

PMLvStarManager& PMLvStarManager::Instance() {
    return eng::Lazy<PMLvStarManager>::Get();
}
