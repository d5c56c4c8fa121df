// The new-car pop-up opened by NewCarUnlock.
#include "core/PendingPanel.h"

// PENDING: the new-car pop-up: the car's picture, its level's fuel, durability and reward bonus, and its
// close and claim buttons
CARLOT_PENDING_PANEL(UINewCarUnlock)
