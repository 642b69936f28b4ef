// The gear's numbers from "ini/gearparams.xml": prices and powers per level, base values, level and place limits.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/Singlton.h"

class GearsBase : public Singlton<GearsBase> {
public:
    static constexpr const char* kPath = "ini/gearparams.xml";

    // Each table lookup keeps the level within the table (1 … maxlevel); an empty table gives 0.
    int costUpgrade(int level) const { return static_cast<int>(lookup(m_costUpgrade, level)); }
    int costSell(int level) const { return static_cast<int>(lookup(m_costSell, level)); }
    float damage(int level) const { return power("damage", level); }
    float rate(int level) const { return power("rate", level); }
    float radius(int level) const { return power("radius", level); }
    float crit(int level) const { return power("crit", level); }
    float critvalue(int level) const { return power("critvalue", level); }
    // By parameter element ("damage", "rate", "radius", "crit", "critvalue"); 0 for another name.
    float power(const std::string& parameter, int level) const;

    float baseDamage() const { return base("damage"); }
    float baseRate() const { return base("rate"); }
    float baseRadius() const { return base("radius"); }
    float baseCrit() const { return base("crit"); }
    float baseCritvalue() const { return base("critvalue"); }
    // 1.0 for a parameter the file does not give.
    float base(const std::string& parameter) const;

    unsigned maxLevel() const { return m_maxLevel; }
    unsigned defaultInventoryCapacity() const { return m_inventoryCapacity; }
    unsigned expandInventoryValue() const { return m_inventoryExpand; }
    // Gems for the next expansion at the inventory's present capacity.
    int costExpandInventory() const;
    int costExpandInventory(unsigned capacity) const;

protected:
    void onCreate() override { load(kPath); }

private:
    // Level 1 at index 0.
    using Table = std::vector<float>;

    void load(const std::string& path);
    Table readTable(pugi::xml_node element) const;
    static float lookup(const Table& table, int level);

    Table m_costUpgrade;
    Table m_costSell;
    std::map<std::string, Table> m_powers;
    std::map<std::string, float> m_base;
    unsigned m_maxLevel = 0;
    unsigned m_inventoryCapacity = 0;
    unsigned m_inventoryExpand = 0;
};
