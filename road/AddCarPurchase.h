#pragma once
// The purchase core the add-car buttons share: the check (allowed or one of three refusals) and
// the purchase of one car of the add-car level into the first empty unlocked slot. A park names
// the add-car progression, the store and the equipped cars it buys from: the normal park by
// default, the Monster park for the Monster button.
#include <functional>
#include <optional>
#include <string>

class MergeCarUpgradeStore;
class ParkStore;

namespace AddCarPurchase {

enum class Check { Allowed, ShortOfCoins, ParkFull, SlotLocked };

// The board's first empty unlocked slot, or none.
using FreeSlot = std::function<std::optional<std::string>()>;

struct Park {
    std::function<MergeCarUpgradeStore&()> upgrade;
    std::function<ParkStore&()> store;
    std::function<std::optional<std::string>(int carLv)> equippedIdByLv;
};
const Park& NormalPark();

// Allowed when a free slot exists and the coins reach the price (equal is enough).
Check EnableUpgrade(const FreeSlot& freeSlot, const Park& park = NormalPark());

// Spends the price, draws the level from the add-car step and places the equipped car of that
// level on the free slot. False (nothing spent) when no slot is free at the time of the purchase.
bool Buy(const FreeSlot& freeSlot, const Park& park = NormalPark());

}  // namespace AddCarPurchase
