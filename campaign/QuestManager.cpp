/*
 * Reads the quest tree into maps keyed by quest name and derives from them which quests are
 * active. A quest whose award was received is not stored, and that absence is what tells its
 * followers that it is done. Rebuilding drops the received quests, activates those whose
 * conditions hold and then tells the listeners. The icon maker installed at creation turns the
 * active list into map buttons.
 */
#include "campaign/QuestManager.h"

#include <algorithm>
#include <vector>

#include "campaign/QuestIcon.h"
#include "campaign/QuestMenuSlot.h"
#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/StringUtils.h"
#include "framework/widgets/ScrollMenu.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

void QuestManager::onCreate() {
    ResetHooks::shared().add("QuestManager", [] { QuestManager::shared().clear(); });
    // The map's quest menu holds one icon per active quest.
    QuestMenuSlot::setIconMaker([](ScrollMenu& menu) {
        std::list<IntrusivePtr<Quest>> active;
        QuestManager::shared().getActiveQuests(active);
        for (const IntrusivePtr<Quest>& quest : active) {
            if (IntrusivePtr<QuestIcon> icon = QuestIcon::create(quest.get())) menu.addItem(icon.get());
        }
    });
    // Comes after the icon maker is installed, since the rebuild announces a change and a listener
    // may fill its menu at once.
    readTree();
    rebuildQuests();
}

void QuestManager::clear() {
    m_quests.clear();
    m_after.clear();
    m_levels.clear();
    m_active.clear();
    readTree();
    rebuildQuests();
}

void QuestManager::readTree() {
    const auto doc = xmlLoader::getDoc(kTreePath);
    for (pugi::xml_node element : doc->document_element().first_child().children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string name = element.attribute("name").as_string();
        if (!Quest::isValidName(name)) {
            engine::log("QuestManager: %s: the name \"%s\" cannot be a save key; the quest is left out",
                        describeElement(element).c_str(), name.c_str());
            continue;
        }
        // A quest listed twice keeps its first entry.
        if (m_quests.count(name)) continue;
        IntrusivePtr<Quest> quest = Quest::create("ini/quests/" + name + ".xml", name);
        if (!quest || quest->isAwardRecieved()) continue;
        m_quests[name] = quest;
        m_after[name] = element.attribute("after").as_string();
        m_levels[name] = element.attribute("level").as_int(0);
    }
}

bool QuestManager::prerequisitesAwarded(const std::string& name) const {
    std::vector<std::string> after;
    split(after, m_after.at(name), ',');
    // With "a,b" where a was awarded and b is still stored, the quest waits for b. A name the tree
    // does not hold blocks nothing.
    return std::none_of(after.begin(), after.end(), [this](const std::string& other) { return m_quests.count(other) > 0; });
}

void QuestManager::rebuildQuests() {
    m_active.clear();
    // Received quests go first, so that the quests after them can open in this same rebuild.
    for (auto it = m_quests.begin(); it != m_quests.end();) {
        if (it->second->isAwardRecieved()) it = m_quests.erase(it);
        else ++it;
    }
    const int passed = UserData::shared().level_getCountPassed();
    for (const auto& [name, quest] : m_quests) {
        // A level of 3 needs 3 passed levels; 2 are not enough.
        if (m_levels.at(name) > passed || !prerequisitesAwarded(name)) continue;
        quest->onActive();
        m_active[name] = quest;
    }
    m_changes.pushevent();
    QuestMenuSlot::changes().pushevent();
}

void QuestManager::getActiveQuests(std::list<IntrusivePtr<Quest>>& list) const {
    // Name order comes from the map; the stable sort keeps it among the complete and among
    // the incomplete ones.
    std::vector<std::pair<bool, IntrusivePtr<Quest>>> sorted;
    // Completeness is asked once per quest and kept beside it, since isComplite recounts the tasks
    // and may write to the user data.
    for (const auto& [name, quest] : m_active) sorted.emplace_back(quest->isComplite(), quest);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first && !b.first; });
    list.clear();
    for (const auto& entry : sorted) list.push_back(entry.second);
}
