// Screens of the launch flow and of the mode switch whose panels are not built yet.
// A real panel class registered for the same tag replaces its placeholder.
#include "core/PendingPanel.h"

// PENDING: the Pass mode's home screen, shown when a mode switch enters the Pass scene
CARLOT_PENDING_PANEL(UIPassModeStart)
