/*
 * Each deal pairs an inventory or item change with a gem payment. The change comes first and is
 * passed false, the payment last and is passed true, so that the save made with the payment covers
 * both.
 */
#include "gear/GearDeals.h"

#include "battle/ScoreCounter.h"
#include "gear/GearsBase.h"
#include "gear/InventoryGear.h"

bool GearDeals::sell(const IntrusivePtr<GearItem>& item) {
    if (!item) return false;
    const int price = GearsBase::shared().costSell(item->getLevel());
    // Made before the removal: a balance read for the first time saves the store, which would
    // keep the removal without the pay.
    ScoreCounter& scores = ScoreCounter::shared();
    if (!InventoryGear::shared().remove(item, false)) return false;
    // The balance's own save writes the emptied inventory too.
    scores.addMoney(ScoreCounter::kGems, price, true);
    return true;
}

GearDeals::Result GearDeals::upgrade(const IntrusivePtr<GearItem>& item) {
    InventoryGear& inventory = InventoryGear::shared();
    // The inventory must return this very object for its ID; null or another item with the same ID
    // is refused.
    if (!item || inventory.get(item->getID()) != item) return Result::kNotOwned;
    if (item->getLevel() >= static_cast<int>(GearsBase::shared().maxLevel())) return Result::kTopLevel;
    // Read before the upgrade, so the price belongs to the level the item is leaving.
    const int cost = GearsBase::shared().costUpgrade(item->getLevel());
    ScoreCounter& scores = ScoreCounter::shared();
    if (scores.getMoney(ScoreCounter::kGems) < cost) return Result::kNoGems;
    // An equipped item skips the place check.
    if (!item->isEquipped() && !inventory.hasPlaceForUpgrade(item)) return Result::kNoPlace;
    item->upgrade(false);
    scores.subMoney(ScoreCounter::kGems, cost, true);
    return Result::kDone;
}

bool GearDeals::canExpandInventory() { return InventoryGear::shared().capacity() < InventoryGear::maxCapacity(); }

GearDeals::Result GearDeals::expandInventory() {
    // Here kTopLevel means the capacity has reached its maximum.
    if (!canExpandInventory()) return Result::kTopLevel;
    const int cost = GearsBase::shared().costExpandInventory();
    ScoreCounter& scores = ScoreCounter::shared();
    if (scores.getMoney(ScoreCounter::kGems) < cost) return Result::kNoGems;
    InventoryGear::shared().capacityAdd(GearsBase::shared().expandInventoryValue(), false);
    scores.subMoney(ScoreCounter::kGems, cost, true);
    return Result::kDone;
}
