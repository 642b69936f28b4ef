// A quest task: gear found or upgraded (to a level or above) after the quest was activated.
// The counters are shared by every quest, so each quest keeps the values they had at its
// activation and counts what came after.
#pragma once

#include <vector>

#include "campaign/QuestTask.h"

class QuestTaskGear : public QuestTask {
public:
    static constexpr int kMaxLevel = 9;

    static IntrusivePtr<QuestTaskGear> create() { return make_intrusive<QuestTaskGear>(); }
    void load(const pugi::xml_node& element) override;
    // Stores the baselines of this quest.
    void onActivate() override;
    bool isComplite() override;
    void progress(unsigned& done, unsigned& needed) override;

    // The counter keys, from the task's level up to 9.
    const std::vector<std::string>& counterKeys() const { return m_keys; }
    // The key of the baseline of `counter` for this quest.
    std::string baselineKey(const std::string& counter) const;

private:
    unsigned completed() const;

    std::vector<std::string> m_keys;
    int m_count = 1;
};
