/*
 * Sets up the shared chest store and row for the road's level chests: the manager supplies the
 * store's settings, the row finds the manager through Store, and an item finds its row through
 * Row.
 */
#include "road/TrelmChestsMgr.h"

#include "engine/data/ComponentRegistry.h"

// The first string names the saved slots, so changing it would lose sight of chests already
// stored.
TrelmChestsMgr::TrelmChestsMgr()
    : ChestStore({"PlayerTrelmChests", "TrelmPlayChest_Clicked", "TrelmChest", {2.99f, 3.99f, 4.99f, 5.99f}, false}) {}

CARLOT_REGISTER_COMPONENT(TrelmChests, .Field("ChestBGs", &TrelmChests::ChestBGs)
                                           .Field("ChestItems", &TrelmChests::ChestItems)
                                           .Field("TapChestTip", &TrelmChests::TapChestTip))
CARLOT_REGISTER_COMPONENT(TrelmChestItem, .Field("ChestIndex", &TrelmChestItem::ChestIndex)
                                              .Field("ChestId", &TrelmChestItem::ChestId)
                                              .Field("OpenChest", &TrelmChestItem::OpenChest)
                                              .Field("EnergyText", &TrelmChestItem::EnergyText)
                                              .Field("TrelmChests", &TrelmChestItem::TrelmChests))
