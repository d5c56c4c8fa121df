// The Monster mode's new-truck pop-up opened by NewCarUnlock.
#include "core/PendingPanel.h"

// PENDING: the Monster new-truck pop-up: the truck's picture, its level's bonuses and its close button
CARLOT_PENDING_PANEL(UIMonsterNewCarUnlock)
