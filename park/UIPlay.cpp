// The old main screen of the park, the normal mode's home panel.
#include "core/PendingPanel.h"

// PENDING: the old main screen with its tab bar, which starts the level it is told on "ChallengePlay"
CARLOT_PENDING_PANEL(UIPlay)
