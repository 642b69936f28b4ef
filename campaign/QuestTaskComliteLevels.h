// A quest task: a number of levels won with at least some stars in normal mode.
#pragma once

#include "campaign/QuestTask.h"

class QuestTaskComliteLevels : public QuestTask {
public:
    static IntrusivePtr<QuestTaskComliteLevels> create() { return make_intrusive<QuestTaskComliteLevels>(); }
    void load(const pugi::xml_node& element) override;
    bool isComplite() override;
    void progress(unsigned& done, unsigned& needed) override;

private:
    int levelsWithStars() const;

    int m_count = 0;
    int m_stars = 3;
};
