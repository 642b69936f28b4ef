// Which gear items are attached to which tower type, kept under "attachedgears" + tower name, and what they give.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/TowerGearSource.h"
#include "engine/core/IntrusivePtr.h"
#include "framework/core/Singlton.h"
#include "gear/GearItem.h"

class TowerEquipment : public Singlton<TowerEquipment>, public TowerGearSource {
public:
    using Items = std::vector<IntrusivePtr<GearItem>>;

    static constexpr const char* kKeyPrefix = "attachedgears";

    // Attaches an unattached item of the inventory to the tower type; refused (false) when the
    // tower already carries that kind. The attachment list is written before the item's holder,
    // so the one save that follows keeps both.
    bool add(const std::string& tower, const IntrusivePtr<GearItem>& item);
    // Detaches the item from its tower when the inventory can take it back (it joins a group or
    // a place is free); false otherwise, and nothing changes.
    bool remove(const std::string& tower, const IntrusivePtr<GearItem>& item);
    bool canDetach(const IntrusivePtr<GearItem>& item) const;

    bool isExist(const std::string& tower, const std::string& name) const;
    void getEquipment(const std::string& tower, Items& items) const;
    // The level of the attached item of that kind, 0 when none.
    int find(const std::string& tower, const std::string& name) const;

    // The tower's parameter: the base value plus the power of the attached item of the kind.
    float getDamage(const std::string& tower) const { return parameter(tower, "power"); }
    float getRate(const std::string& tower) const { return parameter(tower, "rate"); }
    float getRadius(const std::string& tower) const { return parameter(tower, "radius"); }
    float getCrit(const std::string& tower) const { return parameter(tower, "crit"); }
    float getCritvalue(const std::string& tower) const { return parameter(tower, "critvalue"); }
    float parameter(const std::string& tower, const std::string& gearName) const;

    TowerGearPowers powersOf(const std::string& tower) const override;

    // Writes every tower's attachment key; `save` also saves the store.
    void flush(bool save = false);
    void clear();

    static std::string key(const std::string& tower) { return kKeyPrefix + tower; }

protected:
    void onCreate() override;

private:
    // Reads the lists and makes the items' holders agree with them (the lists win, the towers
    // in catalogue order); saves once when anything had to change.
    void load();
    bool readList(const std::string& tower, std::set<int>& claimed);
    bool releaseUnlisted(const std::set<int>& claimed);

    std::map<std::string, Items> m_equipment;
};
