// The weekly ranking panel.
#include "core/PendingPanel.h"

// PENDING: the weekly leaderboard with the top rows and the player's own rank
CARLOT_PENDING_PANEL(UIRank)
