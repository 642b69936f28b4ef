// One goal of a quest; the kinds ("equipment", "towerupgrade", "lumberjack", "gear",
// "complitelevels") read their own attributes and count from the user data.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

class QuestTask : public engine::Ref {
public:
    ~QuestTask() override = default;

    virtual bool init() { return true; }
    // Runs once, when the quest is first activated.
    virtual void onActivate() {}
    virtual void load(const pugi::xml_node& element) = 0;
    virtual bool isComplite() = 0;
    // Adds what is done and what is needed to the sums.
    virtual void progress(unsigned& done, unsigned& needed) = 0;

    // The quest the task belongs to, for counters kept per quest.
    void setQuestName(const std::string& name) { m_quest = name; }
    const std::string& getQuestName() const { return m_quest; }

private:
    std::string m_quest;
};
