#pragma once
// The purchase core both add-car buttons share: the check (allowed or one of three refusals) and
// the purchase of one car of the add-car level into the first empty unlocked slot.
#include <functional>
#include <optional>
#include <string>

namespace AddCarPurchase {

enum class Check { Allowed, ShortOfCoins, ParkFull, SlotLocked };

// The board's first empty unlocked slot, or none.
using FreeSlot = std::function<std::optional<std::string>()>;

// Allowed when a free slot exists and the coins reach the price (equal is enough).
Check EnableUpgrade(const FreeSlot& freeSlot);

// Spends the price, draws the level from the add-car step and places the equipped car of that
// level on the free slot. False (nothing spent) when no slot is free at the time of the purchase.
bool Buy(const FreeSlot& freeSlot);

}  // namespace AddCarPurchase
