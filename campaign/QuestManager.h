// The quest tree of ini/quests/tree.xml: which quests are stored, which are offered now (enough
// levels passed and every quest they follow awarded), and who hears when that changes.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>

#include "campaign/Quest.h"
#include "framework/core/Observer.h"
#include "framework/core/Singlton.h"

class QuestManager : public Singlton<QuestManager> {
public:
    static constexpr char kTreePath[] = "ini/quests/tree.xml";
    using Changes = Observer<QuestManager, std::function<void()>>;

    // Rebuilds the active quests.
    void dispatch() { rebuildQuests(); }
    // The active quests, complete ones first, then by name.
    void getActiveQuests(std::list<IntrusivePtr<Quest>>& list) const;
    // Forgets everything and reads the tree again, for another or a cleared profile.
    void clear();
    Changes& observer() { return m_changes; }

    const std::map<std::string, IntrusivePtr<Quest>>& quests() const { return m_quests; }

protected:
    void onCreate() override;

private:
    void readTree();
    void rebuildQuests();
    bool prerequisitesAwarded(const std::string& name) const;

    Changes m_changes;
    std::map<std::string, IntrusivePtr<Quest>> m_quests;
    std::map<std::string, std::string> m_after;
    std::map<std::string, int> m_levels;
    std::map<std::string, IntrusivePtr<Quest>> m_active;
};
