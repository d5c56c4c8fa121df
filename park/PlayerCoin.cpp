/*
 * Registers the coin counter with the engine's component registry.
 */
#include "park/PlayerCoin.h"

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(PlayerCoin)
