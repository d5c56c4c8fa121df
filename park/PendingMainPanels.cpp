// Panels the main screen opens before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the six-chest panel opened with three keys
CARLOT_PENDING_PANEL(UISixRandomChest)
// PENDING: the slot machine
CARLOT_PENDING_PANEL(UIRandomRoll)
