// What the player pays or earns in gems for gear: selling an item, upgrading one, expanding the inventory.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "gear/GearItem.h"

class GearDeals {
public:
    enum class Result { kDone, kNotOwned, kTopLevel, kNoGems, kNoPlace };

    // Removes the unattached item and only then pays its price; one save keeps both. False,
    // and nothing paid, when the item could not be removed.
    static bool sell(const IntrusivePtr<GearItem>& item);
    // One level up for its price, when below the top level, the gems suffice and the upgraded
    // item still fits the inventory (kNoPlace asks for the expansion offer).
    static Result upgrade(const IntrusivePtr<GearItem>& item);
    // The next expansion of the inventory for its price, while the capacity can still grow.
    static Result expandInventory();
    static bool canExpandInventory();
};
