/*
 * Compares the number stored for one tower with the level asked for in the XML; without a level
 * attribute the need is 0 and the task is already met.
 */
#include "campaign/QuestTaskTowerUpgrade.h"

#include "storage/UserData.h"

void QuestTaskTowerUpgrade::load(const pugi::xml_node& element) {
    m_tower = element.attribute("tower").as_string();
    m_level = element.attribute("level").as_int(0);
}

unsigned QuestTaskTowerUpgrade::reached() const {
    return static_cast<unsigned>(UserData::shared().get<int>("towermaxupgrade" + m_tower, 0));
}

bool QuestTaskTowerUpgrade::isComplite() { return static_cast<unsigned>(m_level) <= reached(); }

void QuestTaskTowerUpgrade::progress(unsigned& done, unsigned& needed) {
    done += reached();
    needed += static_cast<unsigned>(m_level);
}
