/*
 * Reads the gear's numbers once into per-level tables and answers price and power queries from
 * them. The limits are read first because the level limit sets the length of each table. Missing
 * elements turn into defaults rather than errors, so lookups work even when the file could not be
 * read.
 */
#include "gear/GearsBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"
#include "gear/GearItem.h"
#include "gear/InventoryGear.h"

namespace {

// A level count beyond this is damage in the file; the tables would be absurdly long.
constexpr unsigned kMostLevels = 1000;

}  // namespace

void GearsBase::load(const std::string& path) {
    const auto doc = xmlLoader::getDoc(path);
    const pugi::xml_node root = doc->document_element();
    // Loading goes on with the null node: pugixml returns the given defaults from it, which leaves
    // the tables empty and the base values at 1.
    if (!root) engine::log("GearsBase: %s is missing or unreadable; gear has no levels and no default places", path.c_str());
    m_maxLevel = root.attribute("maxlevel").as_uint(0);
    if (m_maxLevel > kMostLevels) {
        engine::log("GearsBase: %s: maxlevel %u kept at %u", path.c_str(), m_maxLevel, kMostLevels);
        m_maxLevel = kMostLevels;
    }
    m_inventoryCapacity = root.attribute("inventorycapacity").as_uint(0);
    m_inventoryExpand = root.attribute("inventoryexpand").as_uint(0);
    m_costUpgrade = readTable(root.child("costupgrade"));
    // The element is spelled "costcell" in the data; under another spelling each selling price
    // would read as 0.
    m_costSell = readTable(root.child("costcell"));
    for (const GearItem::Kind& kind : GearItem::kKinds) {
        // Keyed by parameter and not by item name, so the "power" kind is found under "damage".
        m_powers[kind.parameter] = readTable(root.child("powers").child(kind.parameter));
        m_base[kind.parameter] = root.child("base").child(kind.parameter).attribute("v").as_float(1.f);
    }
}

// Multiplies each level's "vN" attribute by the element's "value". With value 10 and v1 1.5, level
// 1 holds 15. A level without an attribute holds 0, and a missing scale counts as 1.
GearsBase::Table GearsBase::readTable(pugi::xml_node element) const {
    const float scale = element.attribute("value").as_float(1.f);
    Table table;
    for (unsigned level = 1; level <= m_maxLevel; ++level)
        table.push_back(scale * element.attribute(("v" + toStr(level)).c_str()).as_float(0.f));
    return table;
}

float GearsBase::lookup(const Table& table, int level) {
    if (table.empty()) return 0;
    // The level is raised to 1 before the cast, as a negative one would turn into a huge size and
    // read the last entry. In a table of 20, level 0 reads index 0 and level 25 reads index 19.
    return table[std::clamp<size_t>(static_cast<size_t>(std::max(level, 1)), 1, table.size()) - 1];
}

float GearsBase::power(const std::string& parameter, int level) const {
    auto it = m_powers.find(parameter);
    return it == m_powers.end() ? 0.f : lookup(it->second, level);
}

float GearsBase::base(const std::string& parameter) const {
    auto it = m_base.find(parameter);
    return it == m_base.end() ? 1.f : it->second;
}

int GearsBase::costExpandInventory() const { return costExpandInventory(InventoryGear::shared().capacity()); }

// The price grows with the square root of the places added so far. With 50 default places and an
// expansion of 25, the first costs 325 gems; at 75 places the root of 25 is 5, so the next costs
// 1625.
int GearsBase::costExpandInventory(unsigned capacity) const {
    // The comparison keeps the unsigned subtraction from wrapping when the capacity is below the
    // default.
    const unsigned extra = capacity > m_inventoryCapacity ? capacity - m_inventoryCapacity : 0;
    const float root = std::max(1.f, std::sqrt(static_cast<float>(extra)));
    return static_cast<int>(root * static_cast<float>(m_inventoryExpand + 300));
}
