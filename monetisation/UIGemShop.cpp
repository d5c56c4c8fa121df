// The gem shop, opened wherever gems are short.
#include "core/PendingPanel.h"

// PENDING: the gem shop panel with its gem products
CARLOT_PENDING_PANEL(UIGemShop)
