// Panels the road shows before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the auto-merge shop, opened by the older screens' auto-merge button
CARLOT_PENDING_PANEL(UIBuyAutoMerge)
