// The road's result panels, shown by the level controller before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the level-won panel (stars, coins, the rewarded ad that triples them)
CARLOT_PENDING_PANEL(UIGameFinish)
// PENDING: the level-lost panel
CARLOT_PENDING_PANEL(UIGameFailed)
// PENDING: the record run's finish panel
CARLOT_PENDING_PANEL(UITrelmFinished)
