// Monster panels the Monster economy opens before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the Monster home screen with its merge, market and collection tabs and its Play button
CARLOT_PENDING_PANEL(UIMonsterPlay)
