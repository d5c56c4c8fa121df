// Panels the road shows before their screens are built.
#include "core/PendingPanel.h"

// PENDING: the gem reward pop-up of the level gifts and chests (the gems are paid before it shows)
CARLOT_PENDING_PANEL(UIGemRewardTip)
// PENDING: the energy shop, opened when a chest costs more energy than the player has
CARLOT_PENDING_PANEL(UIEnergyShop)
// PENDING: the gem offer, opened when a claim by gems finds too few
CARLOT_PENDING_PANEL(UIGetMoreGems)
// PENDING: the auto-merge shop, opened by the older screens' auto-merge button
CARLOT_PENDING_PANEL(UIBuyAutoMerge)
