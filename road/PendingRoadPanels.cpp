// Panels the road shows before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the record run's finish panel
CARLOT_PENDING_PANEL(UITrelmFinished)
// PENDING: the pop-up offering coins when a purchase lacks them
CARLOT_PENDING_PANEL(UILackCoins)
