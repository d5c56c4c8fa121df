// Panels the main screen opens before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the daily reward calendar
CARLOT_PENDING_PANEL(UIDailyReward)
// PENDING: the six-chest panel opened with three keys
CARLOT_PENDING_PANEL(UISixRandomChest)
// PENDING: the slot machine
CARLOT_PENDING_PANEL(UIRandomRoll)
// PENDING: the gem bonus road
CARLOT_PENDING_PANEL(UIBonusRoad)
