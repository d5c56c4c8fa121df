#include "road/ParkingCarCoinTip.h"

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(ParkingCarCoinTip)
