// Panels the road shows before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the record run's finish panel
CARLOT_PENDING_PANEL(UITrelmFinished)
