// A quest task: given gear (at a minimum level) attached to given towers.
#pragma once

#include <functional>
#include <vector>

#include "campaign/QuestTask.h"

class QuestTaskEquipment : public QuestTask {
public:
    struct AttachedGear {
        std::string name;
        unsigned level = 0;
    };
    // The gear attached to a tower; the inventory installs it.
    using EquipmentLookup = std::function<std::vector<AttachedGear>(const std::string& tower)>;

    static IntrusivePtr<QuestTaskEquipment> create() { return make_intrusive<QuestTaskEquipment>(); }
    // Until one is installed no tower holds gear.
    static void setEquipmentLookup(EquipmentLookup lookup);

    void load(const pugi::xml_node& element) override;
    bool isComplite() override;
    void progress(unsigned& done, unsigned& needed) override;

private:
    struct Wanted {
        std::string name;
        unsigned minLevel = 0;
    };
    unsigned countAttached() const;

    std::vector<std::string> m_towers;
    std::vector<Wanted> m_gears;
    unsigned m_done = 0;
    unsigned m_needed = 0;
};
