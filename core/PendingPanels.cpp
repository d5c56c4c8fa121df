// Screens of the launch flow and of the mode switch whose panels are not built yet.
// A real panel class registered for the same tag replaces its placeholder.
#include "core/PendingPanel.h"
