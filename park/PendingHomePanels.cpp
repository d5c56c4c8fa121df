// Panels the home screen opens before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the settings panel (sound, vibration, language, nickname)
CARLOT_PENDING_PANEL(UISetting)
// PENDING: the privacy consent panel
CARLOT_PENDING_PANEL(UIGamePrivacy)
// PENDING: the rate prompt
CARLOT_PENDING_PANEL(UIRate)
