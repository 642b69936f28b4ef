// A quest tree in a fresh resource root: the tree and the quest files a test writes, the reward
// and task types booked, and a small chest table for chest awards.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "campaign/CampaignTypes.h"
#include "campaign/QuestManager.h"
#include "framework/loader/xmlLoader.h"
#include "rewards/RewardTypes.h"
#include "services/StatisticEvents.h"
#include "tests/campaign/CampaignFixture.h"

namespace campaign_test {

class QuestTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        bookRewardTypes();
        bookCampaignTypes();
        writeFile("ini/chest.xml", "<chest><chests><chest index='0' time='60' level_l='0' level_r='99' probability='100'>"
                                   "<rewards><reward type='reward' gems='1'/></rewards></chest></chests></chest>");
    }
    // The tree's entries, each "<quest name=... />".
    void writeTree(const std::string& entries) const {
        writeFile(QuestManager::kTreePath, "<quests><tree>" + entries + "</tree></quests>");
    }
    void writeQuest(const std::string& name, const std::string& body, const std::string& attributes = "") const {
        writeFile("ini/quests/" + name + ".xml", "<doc><quest " + attributes + ">" + body + "</quest></doc>");
    }
    static std::vector<std::string> activeNames() {
        std::list<IntrusivePtr<Quest>> active;
        QuestManager::shared().getActiveQuests(active);
        std::vector<std::string> names;
        for (const IntrusivePtr<Quest>& quest : active) names.push_back(quest->getName());
        return names;
    }
    static IntrusivePtr<Quest> quest(const std::string& name) {
        const auto& quests = QuestManager::shared().quests();
        auto it = quests.find(name);
        return it == quests.end() ? nullptr : it->second;
    }
    bool onceFlag(const std::string& key) { return data().get<bool>(statistic::kOncePrefix + key, false); }
};

}  // namespace campaign_test
