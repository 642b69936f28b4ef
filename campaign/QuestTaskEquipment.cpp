/*
 * Counts how many wanted gears sit on the listed towers, through a lookup installed from
 * elsewhere, and compares that with one of each gear on each tower. isComplite stores both numbers
 * and progress only adds them, so isComplite has to run first for the progress to be current.
 */
#include "campaign/QuestTaskEquipment.h"

#include "framework/values/StringUtils.h"
#include "framework/values/ValueConversions.h"

namespace {
QuestTaskEquipment::EquipmentLookup& equipmentLookup() {
    static QuestTaskEquipment::EquipmentLookup lookup;
    return lookup;
}
}  // namespace

void QuestTaskEquipment::setEquipmentLookup(EquipmentLookup lookup) { equipmentLookup() = std::move(lookup); }

void QuestTaskEquipment::load(const pugi::xml_node& element) {
    m_towers.clear();
    split(m_towers, element.attribute("towers").as_string(), ',');
    std::vector<std::string> entries;
    split(entries, element.attribute("gears").as_string(), ',');
    m_gears.clear();
    for (const std::string& entry : entries) {
        const size_t colon = entry.find(':');
        // An entry without a level asks for a level no item reaches; the data checker refuses it.
        if (colon == std::string::npos) m_gears.push_back({entry, static_cast<unsigned>(-1)});
        else m_gears.push_back({entry.substr(0, colon), static_cast<unsigned>(strTo<int>(entry.substr(colon + 1)))});
    }
}

unsigned QuestTaskEquipment::countAttached() const {
    if (!equipmentLookup()) return 0;
    unsigned count = 0;
    for (const std::string& tower : m_towers) {
        const std::vector<AttachedGear> attached = equipmentLookup()(tower);
        for (const Wanted& wanted : m_gears) {
            for (const AttachedGear& gear : attached) count += gear.name == wanted.name && gear.level >= wanted.minLevel;
        }
    }
    return count;
}

bool QuestTaskEquipment::isComplite() {
    // Two gears on three towers need 6 matches. With no gear or no tower the need is 0 and the
    // task is complete at once.
    m_needed = static_cast<unsigned>(m_gears.size() * m_towers.size());
    m_done = countAttached();
    return m_needed <= m_done;
}

void QuestTaskEquipment::progress(unsigned& done, unsigned& needed) {
    done += m_done;
    needed += m_needed;
}
