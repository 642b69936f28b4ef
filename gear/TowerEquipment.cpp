/*
 * Keeps, for each tower type, the list of gear attached to it, and turns that gear into the
 * tower's parameters. An attachment is stored twice, as an id in the tower's list and as the
 * holder in the item, and the code here keeps the two in step. Loading repairs disagreements in
 * favour of the lists; add and remove change the list in memory, write it with flush, and only
 * then change the item. InventoryGear owns the lookup of ids, so it has to be read before the
 * lists are.
 */
#include "gear/TowerEquipment.h"

#include <algorithm>
#include <optional>

#include "battle/mlTowersInfo.h"
#include "engine/core/Log.h"
#include "gear/GearsBase.h"
#include "gear/InventoryGear.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

namespace {

// The whole piece must be a number from 1 to 2147483647: "12" passes, while "", "12x" and "0" give
// nothing.
std::optional<int> idOf(const std::string& piece) {
    char* end = nullptr;
    const long value = std::strtol(piece.c_str(), &end, 10);
    if (piece.empty() || *end != '\0' || value < 1 || value > 2147483647L) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    // The "<=" keeps an empty last piece: "3," gives "3" and "", and readList then drops the ""
    // and marks the list for rewriting. An empty text gives no pieces.
    while (begin <= text.size() && !text.empty()) {
        size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

}  // namespace

void TowerEquipment::onCreate() {
    // After the inventory's hook: the lists name the items the inventory has just read again.
    ResetHooks::shared().add("TowerEquipment", [] { TowerEquipment::shared().clear(); });
    load();
}

// Forgets the lists in memory only; the stored keys stay and are read again at once.
void TowerEquipment::clear() {
    m_equipment.clear();
    load();
}

void TowerEquipment::load() {
    InventoryGear& inventory = InventoryGear::shared();
    std::vector<std::string> towers;
    mlTowersInfo::shared().fetch(towers);
    // Shared by all the lists, so an item named by two towers stays with the first one in
    // catalogue order.
    std::set<int> claimed;
    // Repairs the inventory has already made count too, so they are written here in the same save.
    bool mended = inventory.m_mended;
    // "|=" still calls readList once a repair is noted; a short-circuiting "||" would leave the
    // remaining towers unread.
    for (const std::string& tower : towers) mended |= readList(tower, claimed);
    mended |= releaseUnlisted(claimed);
    if (!mended) return;
    flush();
    inventory.flush(false);
    inventory.m_mended = false;
    UserData::shared().save();
}

bool TowerEquipment::readList(const std::string& tower, std::set<int>& claimed) {
    const std::string text = UserData::shared().get_str(key(tower), "");
    if (text.empty()) return false;
    // The entry is made even if every piece is dropped, so that flush overwrites the bad text with
    // an empty list. As a reference into m_equipment, it also lets isExist below see the items
    // added so far.
    Items& list = m_equipment[tower];
    bool mended = false;
    for (const std::string& piece : splitAtCommas(text)) {
        const std::optional<int> id = idOf(piece);
        IntrusivePtr<GearItem> item = id ? InventoryGear::shared().get(*id) : nullptr;
        // An id of no item, one an earlier list holds, or a second item of one kind is dropped.
        if (!item || claimed.count(*id) != 0 || isExist(tower, item->getName())) {
            engine::log("TowerEquipment: %s: dropped \"%s\" from the attached gear", key(tower).c_str(), piece.c_str());
            mended = true;
            continue;
        }
        claimed.insert(*id);
        list.push_back(item);
        if (item->getHolder() != tower) {
            item->setHolder(tower);
            mended = true;
        }
    }
    return mended;
}

// Runs after all lists are read, when an equipped item missing from claimed is in no list. This
// also frees items held by a tower that is no longer in the catalogue.
bool TowerEquipment::releaseUnlisted(const std::set<int>& claimed) {
    bool mended = false;
    for (const IntrusivePtr<GearItem>& item : InventoryGear::shared().items()) {
        if (!item->isEquipped() || claimed.count(item->getID()) != 0) continue;
        engine::log("TowerEquipment: item %d names %s, whose list does not hold it; it returns to the inventory",
                    item->getID(), item->getHolder().c_str());
        item->setHolder("");
        mended = true;
    }
    // One sort after the walk covers all the released items.
    if (mended) InventoryGear::shared().sort();
    return mended;
}

bool TowerEquipment::add(const std::string& tower, const IntrusivePtr<GearItem>& item) {
    if (!item || item->isEquipped() || tower.empty() || isExist(tower, item->getName())) return false;
    // The inventory must hold this very object under its id; a stale pointer to an item since read
    // again would otherwise be attached.
    if (InventoryGear::shared().get(item->getID()) != item) return false;
    m_equipment[tower].push_back(item);
    // If the item were saved as held while the list lacked it, the next load would release it
    // again.
    flush();
    item->equip(tower);
    return true;
}

bool TowerEquipment::canDetach(const IntrusivePtr<GearItem>& item) const {
    return item && item->isEquipped() && InventoryGear::shared().hasPlaceFor(item->getName(), item->getLevel());
}

bool TowerEquipment::remove(const std::string& tower, const IntrusivePtr<GearItem>& item) {
    if (!canDetach(item)) return false;
    // The item's own holder decides which list is changed; a different tower name from the caller
    // is only logged.
    auto it = m_equipment.find(item->getHolder());
    if (it != m_equipment.end()) {
        Items& list = it->second;
        // The entry stays even when it becomes empty, since flush writes just the towers in the
        // map and must store "" over the old ids.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    if (item->getHolder() != tower) engine::log("TowerEquipment: item %d detached from %s, not %s", item->getID(), item->getHolder().c_str(), tower.c_str());
    // The list first: the save of extract() then keeps both.
    flush();
    item->extract();
    return true;
}

bool TowerEquipment::isExist(const std::string& tower, const std::string& name) const {
    auto it = m_equipment.find(tower);
    if (it == m_equipment.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const IntrusivePtr<GearItem>& item) { return item->getName() == name; });
}

// The caller gets a copy of the list, so attaching or detaching while walking it does no harm to
// the walk.
void TowerEquipment::getEquipment(const std::string& tower, Items& items) const {
    auto it = m_equipment.find(tower);
    items = it == m_equipment.end() ? Items() : it->second;
}

int TowerEquipment::find(const std::string& tower, const std::string& name) const {
    auto it = m_equipment.find(tower);
    if (it == m_equipment.end()) return 0;
    for (const IntrusivePtr<GearItem>& item : it->second) {
        if (item->getName() == name) return item->getLevel();
    }
    return 0;
}

// With a base of 1.0 and a power of 0.15 at the attached item's level the result is 1.15. Level 0
// stands for no item, and then the base alone is returned.
float TowerEquipment::parameter(const std::string& tower, const std::string& gearName) const {
    const std::string parameterName = GearItem::parameterOf(gearName);
    const GearsBase& base = GearsBase::shared();
    const int level = find(tower, gearName);
    return base.base(parameterName) + (level != 0 ? base.power(parameterName, level) : 0.f);
}

TowerGearPowers TowerEquipment::powersOf(const std::string& tower) const {
    return {getDamage(tower), getRate(tower), getRadius(tower), getCrit(tower), getCritvalue(tower)};
}

// Items 3 and 7 are written as "3,7", the form splitAtCommas reads back.
void TowerEquipment::flush(bool save) {
    UserData& data = UserData::shared();
    for (const auto& [tower, items] : m_equipment) {
        std::string ids;
        for (const IntrusivePtr<GearItem>& item : items) ids += (ids.empty() ? "" : ",") + toStr(item->getID());
        data.write(key(tower), ids);
    }
    if (save) data.save();
}
