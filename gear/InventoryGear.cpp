/*
 * Owns the player's gear list, its capacity and the last id given out, and mirrors them in
 * UserData. Loading reads the capacity and items, mends what is damaged and sorts. Changes made
 * here then notify the observers and write everything back through flush(). Places are counted by
 * groups of equal free items, so the capacity checks rest on group().
 */
#include "gear/InventoryGear.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "gear/GearsBase.h"
#include "gear/TowerEquipment.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

namespace {

// How many expansions the inventory may take on top of its default places.
constexpr unsigned kMostExpansions = 100;

}  // namespace

// The reset hook is registered once, here, and calls clear(). The items are loaded before
// TowerEquipment is asked for.
void InventoryGear::onCreate() {
    ResetHooks::shared().add("InventoryGear", [] { InventoryGear::shared().clear(); });
    load();
    TowerEquipment::shared();
}

// Empties the list and reads the store again, so the result depends on what UserData holds at that
// moment. Observers are not notified and nothing is written.
void InventoryGear::clear() {
    m_items.clear();
    load();
}

void InventoryGear::load() {
    UserData& data = UserData::shared();
    m_lastId = std::max(data.get<int>(kLastIdKey, 0), 0);
    m_mended = false;
    readCapacity();
    readItems(data.get_str(kDataKey, ""));
    // Needs both the stored last id and the full item list, so it follows them.
    repairIds();
    sort();
}

void InventoryGear::readCapacity() {
    const int64_t stored = UserData::shared().get<int64_t>(kCapacityKey, 0);
    // With 20 default places and expansions of 5 the bounds are 20 and 520: a stored 600 becomes
    // 520. A stored 0, also the value for a missing key, becomes 20 without a log line.
    const int64_t bounded = std::clamp<int64_t>(stored, GearsBase::shared().defaultInventoryCapacity(), maxCapacity());
    if (bounded != stored && stored != 0) {
        engine::log("InventoryGear: stored capacity %lld kept within %u and %u", static_cast<long long>(stored),
                    GearsBase::shared().defaultInventoryCapacity(), maxCapacity());
    }
    m_capacity = static_cast<unsigned>(bounded);
}

void InventoryGear::readItems(const std::string& data) {
    // At least 1, so that the clamp below has a valid range even when the gear tables are missing
    // and the maximum is 0.
    const int maxLevel = std::max(static_cast<int>(GearsBase::shared().maxLevel()), 1);
    size_t begin = 0;
    while (begin < data.size()) {
        size_t end = data.find(kItemEnd, begin);
        // The last piece counts even without its end mark; `begin` then passes the end of the data
        // and the loop stops.
        if (end == std::string::npos) end = data.size();
        const std::string piece = data.substr(begin, end - begin);
        begin = end + 1;
        // Blank pieces are not damage, so they are skipped without setting m_mended.
        if (piece.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        IntrusivePtr<GearItem> item = GearItem::deserialize(piece);
        if (!item) {
            m_mended = true;
            continue;
        }
        const int level = std::clamp(item->getLevel(), 1, maxLevel);
        if (level != item->getLevel()) {
            engine::log("InventoryGear: item %d level %d kept within 1 and %d", item->getID(), item->getLevel(), maxLevel);
            item->setLevel(level);
            m_mended = true;
        }
        m_items.push_back(item);
    }
}

// Makes ids unique in two passes. The first raises m_lastId to the largest id in use, so that the
// second can hand out fresh ones. With ids 3, 7, 7 and a last id of 5, the last id becomes 7 and
// the second 7 turns into 8.
void InventoryGear::repairIds() {
    for (const IntrusivePtr<GearItem>& item : m_items) {
        if (item->getID() > m_lastId) {
            m_lastId = item->getID();
            m_mended = true;
        }
    }
    std::set<int> seen;
    for (const IntrusivePtr<GearItem>& item : m_items) {
        if (seen.insert(item->getID()).second) continue;
        engine::log("InventoryGear: item id %d repeats; the later item becomes %d", item->getID(), m_lastId + 1);
        item->setID(++m_lastId);
        seen.insert(item->getID());
        m_mended = true;
    }
}

// Being stable, the sort keeps items of the same order and level in their present sequence.
void InventoryGear::sort() { std::stable_sort(m_items.begin(), m_items.end(), GearItem::compare); }

// Takes the next id from m_lastId, which removal does not lower, so the id of a sold item is not
// given out again. The capacity is not checked here; callers that care must ask beforehand.
IntrusivePtr<GearItem> InventoryGear::add(const std::string& name, int level, bool save) {
    IntrusivePtr<GearItem> item = GearItem::create(++m_lastId, name, level);
    m_items.push_back(item);
    sort();
    observer.pushevent();
    flush(save);
    return item;
}

// Finds the item by id, so another object with the same id matches too, and a null item matches
// nothing. An attached item is refused. The store is written only after a removal, but observers
// are notified either way.
bool InventoryGear::remove(const IntrusivePtr<GearItem>& item, bool save) {
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const IntrusivePtr<GearItem>& own) { return item && own->getID() == item->getID(); });
    const bool removed = it != m_items.end() && !(*it)->isEquipped();
    if (removed) {
        m_items.erase(it);
        sort();
        flush(save);
    }
    observer.pushevent();
    return removed;
}

IntrusivePtr<GearItem> InventoryGear::get(int id) const {
    auto it = std::find_if(m_items.begin(), m_items.end(), [id](const IntrusivePtr<GearItem>& item) { return item->getID() == id; });
    return it == m_items.end() ? nullptr : *it;
}

// Collects equal free items by comparing each with the last group only, which works because equal
// ones stand together in the sorted copy. Free items "rate" 2, "rate" 2 and "rate" 1 give two
// groups. Attached items are left out and take no place.
void InventoryGear::group(Groups& groups) const {
    groups.clear();
    Items sorted = m_items;
    std::stable_sort(sorted.begin(), sorted.end(), GearItem::compare);
    for (const IntrusivePtr<GearItem>& item : sorted) {
        if (item->isEquipped()) continue;
        const bool joins = !groups.empty() && groups.back().back()->getName() == item->getName() &&
                           groups.back().back()->getLevel() == item->getLevel();
        if (!joins) groups.emplace_back();
        groups.back().push_back(item);
    }
}

// Compares pointers, not ids. An attached item belongs to no group, so the result is empty.
InventoryGear::Items InventoryGear::groupOf(const IntrusivePtr<GearItem>& item) const {
    Groups groups;
    group(groups);
    for (const Items& members : groups) {
        if (std::find(members.begin(), members.end(), item) != members.end()) return members;
    }
    return {};
}

int InventoryGear::reservedSpace() const {
    Groups groups;
    group(groups);
    return static_cast<int>(groups.size());
}

bool InventoryGear::isExistEqual(const std::string& name, int level) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const IntrusivePtr<GearItem>& item) {
        return !item->isEquipped() && item->getName() == name && item->getLevel() == level;
    });
}

// An item alone in its group frees its own place as it rises, so it fits. One taken from a larger
// group leaves the others behind and needs room at the next level, as does an attached item, whose
// group is empty. The item must not be null.
bool InventoryGear::hasPlaceForUpgrade(const IntrusivePtr<GearItem>& item) const {
    return groupOf(item).size() == 1 || hasPlaceFor(item->getName(), item->getLevel() + 1);
}

int InventoryGear::emptyPlaces() const {
    // Signed: groups beyond the capacity (a smaller capacity in the data) leave no places, not
    // billions of them.
    return static_cast<int>(std::max<int64_t>(static_cast<int64_t>(m_capacity) - reservedSpace(), 1));
}

unsigned InventoryGear::maxCapacity() {
    const GearsBase& base = GearsBase::shared();
    return base.defaultInventoryCapacity() + kMostExpansions * base.expandInventoryValue();
}

unsigned InventoryGear::capacityAdd(unsigned count, bool save) {
    // Added in 64 bits so that a large count cannot wrap round to a small capacity.
    const uint64_t wanted = static_cast<uint64_t>(m_capacity) + count;
    // Growth stops at the maximum: 518 places plus 5 give 520 when the limit is 520. The inner max
    // keeps a capacity already above the limit from shrinking.
    m_capacity = static_cast<unsigned>(std::min<uint64_t>(wanted, std::max(maxCapacity(), m_capacity)));
    observer.pushevent();
    flush(save);
    return m_capacity;
}

// Rewrites the full list with the last id and the capacity, so the three stay consistent in the
// store. With `save` false the values are only handed to UserData, and the caller must save them.
void InventoryGear::flush(bool save) {
    std::string text;
    for (const IntrusivePtr<GearItem>& item : m_items) text += item->serialize() + kItemEnd;
    UserData& data = UserData::shared();
    data.write(kDataKey, text);
    data.write(kLastIdKey, m_lastId);
    data.write(kCapacityKey, m_capacity);
    if (save) data.save();
}
