// The gem shop, shown when gems are short.
#include "core/PendingPanel.h"

// PENDING: the gem shop with its gem packs and prices
CARLOT_PENDING_PANEL(UIGemShop)
