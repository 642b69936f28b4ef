// A quest task: trees cut in battles, counted over the whole game, not from the activation.
#pragma once

#include "campaign/QuestTask.h"

class QuestTaskLumberjack : public QuestTask {
public:
    static constexpr char kCounterKey[] = "questlumberjackcounter";

    static IntrusivePtr<QuestTaskLumberjack> create() { return make_intrusive<QuestTaskLumberjack>(); }
    void load(const pugi::xml_node& element) override;
    bool isComplite() override;
    void progress(unsigned& done, unsigned& needed) override;

private:
    static unsigned counter();

    int m_count = 0;
};
