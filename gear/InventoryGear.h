// The player's gear: every owned item (attached ones too), the id counter and the inventory's places.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "framework/core/Observer.h"
#include "framework/core/Singlton.h"
#include "gear/GearItem.h"

class InventoryGear : public Singlton<InventoryGear> {
public:
    using Items = std::vector<IntrusivePtr<GearItem>>;
    using Groups = std::vector<Items>;
    using Changed = Observer<InventoryGear, std::function<void()>>;

    static constexpr const char* kDataKey = "InventoryGear_data";
    static constexpr const char* kLastIdKey = "InventoryGear_lastid";
    static constexpr const char* kCapacityKey = "InventoryGear_capacity";
    // Pieces of the inventory list form end with this.
    static constexpr char kItemEnd = '}';

    // A new unattached item with the next id; notifies, then writes (saving only with `save`).
    IntrusivePtr<GearItem> add(const std::string& name, int level, bool save = true);
    // Erases the unattached item of that id and writes the inventory (saving only with `save`);
    // notifies in every case. False when nothing was erased (an attached or unknown item).
    bool remove(const IntrusivePtr<GearItem>& item, bool save = true);
    IntrusivePtr<GearItem> get(int id) const;
    void fetch(Items& items) const { items = m_items; }
    const Items& items() const { return m_items; }
    void group(Groups& groups) const;
    // The group holding the item, empty when the item is attached or unknown.
    Items groupOf(const IntrusivePtr<GearItem>& item) const;

    int reservedSpace() const;
    bool isFreeSpace() const { return reservedSpace() < static_cast<int64_t>(m_capacity); }
    bool isExistEqual(const std::string& name, int level) const;
    // An unattached item of that name and level fits: it joins a group or a place is free.
    bool hasPlaceFor(const std::string& name, int level) const { return isExistEqual(name, level) || isFreeSpace(); }
    // The item can be upgraded without going over the capacity: it is alone in its place, or
    // its next level joins a group, or a place is free.
    bool hasPlaceForUpgrade(const IntrusivePtr<GearItem>& item) const;
    // The empty places the inventory shows, at least one (the full inventory offers expansion).
    int emptyPlaces() const;

    unsigned capacity() const { return m_capacity; }
    // Adds places, never beyond maxCapacity(); notifies, writes and (with `save`) saves. The
    // new capacity.
    unsigned capacityAdd(unsigned count, bool save = true);
    // The places the inventory may ever have: the default and a hundred expansions.
    static unsigned maxCapacity();
    int lastId() const { return m_lastId; }

    // Writes the three inventory keys; `save` also saves the store.
    void flush(bool save = true);
    // Loads afresh from the store (after a reset of the player's progress).
    void clear();
    // Keeps the inventory order after an item changed its level.
    void sort();

    Changed observer;

protected:
    // Loads the inventory, joins the reset hooks and creates the tower equipment.
    void onCreate() override;

private:
    void load();
    void readItems(const std::string& data);
    // Raises the counter to the largest id and gives a repeated id a fresh one.
    void repairIds();
    void readCapacity();

    Items m_items;
    int m_lastId = 0;
    unsigned m_capacity = 0;
    // True when loading mended the stored inventory, which the equipment then saves once.
    bool m_mended = false;

    friend class TowerEquipment;
};
