// Screens of the launch flow whose panels are not built yet. A real panel class registered for
// the same tag replaces its placeholder.
#include "core/PendingPanel.h"

// PENDING: the start-loading panel that loads the main scene behind its fading mask
CARLOT_PENDING_PANEL(UIStartLoading)
// PENDING: the loading panel with its 5 s bar that hands over to the home screen
CARLOT_PENDING_PANEL(UILoading)
// PENDING: the home screen over the park
CARLOT_PENDING_PANEL(UIStart)
// PENDING: the no-network panel that holds the player while offline
CARLOT_PENDING_PANEL(UINoNetwork)
