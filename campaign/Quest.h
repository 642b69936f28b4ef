// A long-running goal on the campaign map: tasks to complete and awards to collect once. Its
// whole state lives in the user data, so it can be rebuilt from its file at any time.
#pragma once

#include <string>
#include <vector>

#include "campaign/QuestTask.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "rewards/Reward.h"

class Quest : public engine::Ref {
public:
    static IntrusivePtr<Quest> create(const std::string& path, const std::string& name) {
        return make_intrusive<Quest>(path, name);
    }
    bool init(const std::string& path, const std::string& name);
    // Whether `name` can stand in the quest's save keys; a quest whose name cannot would pay
    // again at every start, as its "received" flag is never kept.
    static bool isValidName(const std::string& name);

    virtual bool getIsShowProgress() const { return m_showProgress; }
    virtual void setIsShowProgress(bool value) { m_showProgress = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }
    virtual const std::string& getIconPath() const { return m_iconPath; }
    virtual void setIconPath(const std::string& value) { m_iconPath = value; }
    virtual const std::string& getDescriptionPath() const { return m_descriptionPath; }
    virtual void setDescriptionPath(const std::string& value) { m_descriptionPath = value; }
    virtual const std::string& getAwardIcons() const { return m_awardIcons; }
    virtual void setAwardIcons(const std::string& value) { m_awardIcons = value; }
    virtual const std::string& getCaption() const { return m_caption; }
    virtual void setCaption(const std::string& value) { m_caption = value; }
    virtual const std::string& getDescription() const { return m_description; }
    virtual void setDescription(const std::string& value) { m_description = value; }
    virtual const std::string& getCharacter() const { return m_character; }
    virtual void setCharacter(const std::string& value) { m_character = value; }

    // Sums the tasks' progress; once all are complete, records the completion (and the passed
    // level count it happened at, the first time).
    bool isComplite();
    bool isWasActivated() const;
    bool isAwardRecieved() const { return m_awardReceived; }
    // Pays the awards not paid yet; true once all are paid. An incomplete quest pays nothing.
    bool award();
    // The first activation starts the tasks' own counting.
    void onActive();
    size_t getAwardsCount() const { return m_awards.size(); }
    int getAwardValue(size_t index) const;
    unsigned getProgressComplite() const { return m_done; }
    unsigned getProgressNeccessary() const { return m_needed; }

    // The save keys of the quest.
    std::string key(const char* prefix) const { return prefix + m_name; }
    // The mark of award `index` paid, kept until the whole quest is received.
    std::string awardAppliedKey(size_t index) const;

private:
    void loadElement(const pugi::xml_node& element);
    bool applyAward(size_t index);

    std::string m_name;
    std::string m_iconPath;
    std::string m_descriptionPath;
    std::string m_awardIcons;
    std::string m_caption;
    std::string m_description;
    std::string m_character;
    bool m_showProgress = true;
    std::vector<IntrusivePtr<QuestTask>> m_tasks;
    std::vector<IntrusivePtr<Reward>> m_awards;
    bool m_awardReceived = false;
    unsigned m_done = 0;
    unsigned m_needed = 0;
};
