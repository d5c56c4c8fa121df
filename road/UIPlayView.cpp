// The camera-angle panel that leads from the home screen's level button into the run.
#include "core/PendingPanel.h"

// PENDING: the camera-angle choice (two angles) that shows the start gauge and opens the play screen
CARLOT_PENDING_PANEL(UIPlayView)
