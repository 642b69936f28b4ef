/*
 * Loads a quest's tasks and awards from its xml file and keeps its milestones in the user data,
 * under keys made of a prefix and the quest's name. The steps build on each other: onActive marks
 * the quest as started, isComplite answers false before that, and award pays only once isComplite
 * holds. Each paid award leaves its own mark, so a payout that stopped halfway resumes without
 * paying twice.
 */
#include "campaign/Quest.h"

#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "rewards/RewardChest.h"
#include "services/StatisticEvents.h"
#include "storage/UserData.h"

namespace {
constexpr char kActivated[] = "questwacactivated";
constexpr char kComplited[] = "questcomplited";
constexpr char kComplitedOnLevel[] = "questcompliteonlevel";
constexpr char kReceived[] = "questawardrecieved";
constexpr char kAwardApplied[] = "questawardapplied";
}  // namespace

// The empty name is tested apart, because the joined key would still hold the prefix and so would
// not be empty.
bool Quest::isValidName(const std::string& name) { return !name.empty() && mlUserData::isValidKey(kReceived + name); }

bool Quest::init(const std::string& path, const std::string& name) {
    m_name = name;
    const auto doc = xmlLoader::getDoc(path);
    loadElement(doc->document_element().first_child());
    m_awardReceived = UserData::shared().get<bool>(key(kReceived), false);
    return true;
}

void Quest::loadElement(const pugi::xml_node& element) {
    mlObjectFactory& factory = mlObjectFactory::shared();
    for (pugi::xml_node child : element.children("task")) {
        IntrusivePtr<QuestTask> task = factory.build<QuestTask>(child.attribute("type").as_string());
        if (!task) continue;
        task->setQuestName(m_name);
        task->load(child);
        m_tasks.push_back(task);
    }
    for (pugi::xml_node child : element.children("award")) {
        IntrusivePtr<Reward> reward = factory.build<Reward>(child.attribute("type").as_string());
        if (!reward) continue;
        reward->load(child);
        // An award the factory cannot build is left out, so indexes count the built ones: of three
        // with the second unknown, the third gets index 1. The paid marks use that index, so
        // reordering the awards in the file would move saved marks to other awards.
        m_awards.push_back(reward);
    }
    m_iconPath = element.attribute("iconpath").as_string();
    m_descriptionPath = element.attribute("descpath").as_string();
    m_awardIcons = element.attribute("awardsicons").as_string();
    m_caption = element.attribute("caption").as_string();
    m_description = element.attribute("desc").as_string();
    m_character = element.attribute("character").as_string();
    m_showProgress = element.attribute("showprogress").as_bool(true);
}

bool Quest::isWasActivated() const { return UserData::shared().get<bool>(key(kActivated), false); }

void Quest::onActive() {
    UserData& data = UserData::shared();
    if (isWasActivated()) return;
    data.write(key(kActivated), true);
    for (const IntrusivePtr<QuestTask>& task : m_tasks) task->onActivate();
    data.save();
}

bool Quest::isComplite() {
    if (!isWasActivated()) return false;
    m_done = 0;
    m_needed = 0;
    bool complete = true;
    for (const IntrusivePtr<QuestTask>& task : m_tasks) {
        // The task is asked before the && so that none is skipped after an incomplete one; the
        // equipment task computes in isComplite the numbers that progress adds. Tasks at 2 of 3
        // and 1 of 1 give 3 of 4.
        complete = task->isComplite() && complete;
        task->progress(m_done, m_needed);
    }
    if (!complete) return false;
    statistic::quest_complite(m_name);
    UserData& data = UserData::shared();
    // The level is that of the first time; a completion at 0 levels passed is one as well.
    if (!data.get<bool>(key(kComplited), false)) {
        data.write(key(kComplited), true);
        data.write(key(kComplitedOnLevel), data.level_getCountPassed());
    }
    return true;
}

std::string Quest::awardAppliedKey(size_t index) const { return kAwardApplied + m_name + "_" + std::to_string(index); }

bool Quest::applyAward(size_t index) {
    UserData& data = UserData::shared();
    const std::string mark = awardAppliedKey(index);
    if (data.get<bool>(mark, false)) return true;
    // The mark goes in before the grant, whose own save then keeps both; a grant that fails
    // takes the mark back.
    data.write(mark, true);
    Reward& reward = *m_awards[index];
    auto* chest = dynamic_cast<RewardChest*>(&reward);
    const bool applied = chest ? chest->applyAllOrNothing() : reward.apply();
    if (!applied) data.write(mark, false);
    data.save();
    return applied;
}

bool Quest::award() {
    if (m_awardReceived) return true;
    if (!isComplite()) return false;
    bool all = true;
    // A failed award does not stop the later ones: if only award 1 of 0 to 2 fails, 0 and 2 are
    // paid and marked, and the next call pays 1 alone.
    for (size_t index = 0; index < m_awards.size(); ++index) all = applyAward(index) && all;
    if (!all) return false;
    UserData::shared().write(key(kReceived), true);
    UserData::shared().save();
    m_awardReceived = true;
    statistic::quest_award(m_name);
    return true;
}

int Quest::getAwardValue(size_t index) const { return index < m_awards.size() ? m_awards[index]->getValue() : 0; }
