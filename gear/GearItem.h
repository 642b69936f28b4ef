// One owned gear item: its kind, level and the tower type it is attached to, and its text form in the save.
#pragma once

#include <optional>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

class GearItem : public engine::Ref {
public:
    // The five gear kinds in their inventory order; the damage kind is "power" on items and
    // "damage" among the parameters.
    struct Kind {
        const char* name;
        const char* parameter;
    };
    static constexpr Kind kKinds[] = {
        {"power", "damage"}, {"rate", "rate"}, {"radius", "radius"}, {"crit", "crit"}, {"critvalue", "critvalue"}};

    static IntrusivePtr<GearItem> create(int id, const std::string& name, int level);
    // The item of one piece of the inventory list form, or nothing (with one log line naming
    // what is wrong) for a damaged piece: fewer than nine fields, an id below 1, a level that
    // is no number of sane size, or a name that is no plain word.
    static IntrusivePtr<GearItem> deserialize(const std::string& text);
    std::string serialize() const;

    // Letters, digits and '_' only: names become picture paths and save keys.
    static bool isValidName(const std::string& name);
    // 1 to 5 for the five kinds, 0 for any other name.
    static int orderOf(const std::string& name);
    // The parameter element the kind reads ("damage" for "power"), empty for an unknown kind.
    static std::string parameterOf(const std::string& name);

    int getID() const { return m_id; }
    const std::string& getName() const { return m_name; }
    int getLevel() const { return m_level; }
    int getState() const { return m_state; }
    float getProgress() const { return m_progress; }
    int getOrder() const { return m_order; }
    const std::string& getHolder() const { return m_holder; }
    bool isEquipped() const { return !m_holder.empty(); }

    // Each changes the item, notifies the inventory's observers and writes the inventory.
    void equip(const std::string& tower);
    void extract();
    // One level up; the caller checks the gems and the level limit. Without `save` the store is
    // written but not saved, for a caller whose own save follows.
    void upgrade(bool save = true);

    // Changes that the inventory makes while it loads or repairs, without notifying or writing.
    void setID(int id) { m_id = id; }
    void setLevel(int level) { m_level = level; }
    void setHolder(const std::string& tower) { m_holder = tower; }

    // Inventory order: sort order ascending, then level descending.
    static bool compare(const IntrusivePtr<GearItem>& a, const IntrusivePtr<GearItem>& b);
    bool operator<(const GearItem& other) const;

    GearItem() = default;
    bool init() { return true; }

private:
    void checkOrder() { m_order = orderOf(m_name); }

    int m_id = 0;
    std::string m_name;
    int m_level = 1;
    int m_order = 0;
    float m_progress = 0;
    int m_state = 0;
    std::string m_holder;
};
