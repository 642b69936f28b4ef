// A quest task: a tower type upgraded in battle to a level.
#pragma once

#include "campaign/QuestTask.h"

class QuestTaskTowerUpgrade : public QuestTask {
public:
    static IntrusivePtr<QuestTaskTowerUpgrade> create() { return make_intrusive<QuestTaskTowerUpgrade>(); }
    void load(const pugi::xml_node& element) override;
    bool isComplite() override;
    void progress(unsigned& done, unsigned& needed) override;

private:
    unsigned reached() const;

    std::string m_tower;
    int m_level = 0;
};
