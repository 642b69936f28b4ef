/*
 * Keeps the data of one gear item and converts it to and from a line of blank-separated fields.
 * Reading checks the fields before an item is created, while writing puts out the same fields in
 * the same order, so both ends must change together. Methods that change an owned item also notify
 * the inventory's observers and rewrite the whole inventory through the shared InventoryGear.
 */
#include "gear/GearItem.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "gear/InventoryGear.h"

namespace {

// Stands for an empty holder in the text. Fields are split at blanks, so an empty one would vanish
// and leave only eight.
constexpr const char* kNoHolder = "none";
constexpr size_t kFields = 9;
// A level read from the save beyond this is damage, not a level any table could hold; smaller
// ones are clamped to the tables by the inventory.
constexpr long long kSaneLevel = 1000000;

// Accepts a number only when it fills the whole text: "12" gives 12, while "12a", an empty text or
// a value too large for long long gives nothing.
std::optional<long long> wholeNumber(const std::string& text) {
    std::istringstream stream(text);
    long long value = 0;
    if (!(stream >> value) || !stream.eof()) return std::nullopt;
    return value;
}

}  // namespace

IntrusivePtr<GearItem> GearItem::create(int id, const std::string& name, int level) {
    auto item = make_intrusive<GearItem>();
    item->m_id = id;
    item->m_name = name;
    item->m_level = level;
    // Must follow the name, since the sort order is derived from it.
    item->checkOrder();
    return item;
}

bool GearItem::isValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

int GearItem::orderOf(const std::string& name) {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (name == kKinds[i].name) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string GearItem::parameterOf(const std::string& name) {
    const int order = orderOf(name);
    // Orders start at 1 and the array at 0: "power" has order 1 and reads kKinds[0], which gives
    // "damage".
    return order == 0 ? std::string() : kKinds[order - 1].parameter;
}

std::string GearItem::serialize() const {
    std::ostringstream out;
    // A free "rate" item with id 7, level 3 and no state or progress becomes "7 rate 3 0 none 0 0
    // 0 0". The three zeros are placeholders that deserialize() skips, but they count towards the
    // nine fields.
    out << m_id << ' ' << m_name << ' ' << m_level << ' ' << m_state << ' ' << (m_holder.empty() ? kNoHolder : m_holder)
        << ' ' << 0.f << ' ' << 0.f << ' ' << 0.f << ' ' << m_progress;
    return out.str();
}

IntrusivePtr<GearItem> GearItem::deserialize(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) fields.push_back(field);
    if (fields.size() < kFields) {
        engine::log("InventoryGear: dropped the damaged item \"%s\" (fewer than nine fields)", text.c_str());
        return nullptr;
    }
    const std::optional<long long> id = wholeNumber(fields[0]);
    const std::optional<long long> level = wholeNumber(fields[2]);
    // The upper bound keeps the later cast to int from changing the id.
    if (!id || *id < 1 || *id > std::numeric_limits<int>::max()) {
        engine::log("InventoryGear: dropped the item \"%s\" (its id is not a number from 1)", text.c_str());
        return nullptr;
    }
    if (!level || *level < -kSaneLevel || *level > kSaneLevel) {
        engine::log("InventoryGear: dropped the item \"%s\" (its level is no sane number)", text.c_str());
        return nullptr;
    }
    if (!isValidName(fields[1])) {
        engine::log("InventoryGear: dropped the item \"%s\" (its name is not a plain word)", text.c_str());
        return nullptr;
    }
    IntrusivePtr<GearItem> item = create(static_cast<int>(*id), fields[1], static_cast<int>(*level));
    // State and progress are not worth losing an item for: an unreadable value becomes 0 instead
    // of dropping it.
    item->m_state = static_cast<int>(wholeNumber(fields[3]).value_or(0));
    item->m_holder = fields[4] == kNoHolder ? std::string() : fields[4];
    item->m_progress = std::strtof(fields[8].c_str(), nullptr);
    return item;
}

void GearItem::equip(const std::string& tower) {
    m_holder = tower;
    InventoryGear& inventory = InventoryGear::shared();
    // No sort is needed here, because the holder plays no part in the inventory order.
    inventory.observer.pushevent();
    inventory.flush();
}

void GearItem::extract() {
    // Cleared before equip(), which writes the item out, so the stored text has the zero state as
    // well.
    m_state = 0;
    equip("");
}

void GearItem::upgrade(bool save) {
    ++m_level;
    InventoryGear& inventory = InventoryGear::shared();
    // The level is part of the order, so the list is sorted before observers see it and before it
    // is written.
    inventory.sort();
    inventory.observer.pushevent();
    inventory.flush(save);
}

bool GearItem::compare(const IntrusivePtr<GearItem>& a, const IntrusivePtr<GearItem>& b) { return *a < *b; }

bool GearItem::operator<(const GearItem& other) const {
    if (m_order != other.m_order) return m_order < other.m_order;
    // Higher levels come first: a level 5 "rate" stands before a level 2 one, and both follow any
    // "power". Names of order 0 come before all known kinds.
    return m_level > other.m_level;
}
