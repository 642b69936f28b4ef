/*
 * Turns shared user-data counters into the progress of one quest. load builds the list of counter
 * keys from the XML element, onActivate copies their current values into baseline entries named
 * after the quest, and isComplite and progress both sum the growth through completed. load has to
 * run before onActivate, since the key list is what gets copied.
 */
#include "campaign/QuestTaskGear.h"

#include <algorithm>

#include "storage/UserData.h"

void QuestTaskGear::load(const pugi::xml_node& element) {
    const std::string event = element.attribute("event").as_string();
    const std::string name = element.attribute("name").as_string();
    const int level = element.attribute("level").as_int(0);
    m_count = element.attribute("count").as_int(1);
    std::string key = event;
    if (event == "find") key = "QuestTaskGearFind" + name;
    if (event == "upgrade") key = "QuestTaskGearUpgrade" + name;
    m_keys.clear();
    // Level 0 stands for the bare key: level 8 gives the endings 8 and 9, level 0 the bare key and
    // 1 to 9.
    for (int k = std::max(level, 0); k <= kMaxLevel; ++k) m_keys.push_back(k == 0 ? key : key + std::to_string(k));
}

std::string QuestTaskGear::baselineKey(const std::string& counter) const {
    return "questgearbase" + getQuestName() + "_" + counter;
}

void QuestTaskGear::onActivate() {
    UserData& data = UserData::shared();
    for (const std::string& key : m_keys) data.write(baselineKey(key), data.get<int>(key, 0));
}

unsigned QuestTaskGear::completed() const {
    UserData& data = UserData::shared();
    unsigned sum = 0;
    // A quest activated before baselines were kept has none and counts from 0.
    for (const std::string& key : m_keys) sum += static_cast<unsigned>(std::max(0, data.get<int>(key, 0) - data.get<int>(baselineKey(key), 0)));
    return sum;
}

bool QuestTaskGear::isComplite() { return static_cast<unsigned>(m_count) <= completed(); }

void QuestTaskGear::progress(unsigned& done, unsigned& needed) {
    done += completed();
    needed += static_cast<unsigned>(m_count);
}
