#include "battle/ScoreCounter.h"
#include "campaign/QuestTaskEquipment.h"
#include "rewards/ChestModel.h"
#include "tests/campaign/QuestFixture.h"

namespace campaign_test {
namespace {

class QuestAwardTest : public QuestTest {
protected:
    // A quest of one tree cut paying gems and then `chests` chests.
    IntrusivePtr<Quest> activeQuest(int chests) {
        writeQuest("q", "<task type='lumberjack' count='1'/><award type='reward' gems='10'/>"
                        "<award type='rewardchest' rare='0' count='" + std::to_string(chests) + "'/>");
        IntrusivePtr<Quest> quest = Quest::create("ini/quests/q.xml", "q");
        quest->onActive();
        return quest;
    }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }
};

TEST_F(QuestAwardTest, AnIncompleteQuestPaysNothing) {
    IntrusivePtr<Quest> quest = activeQuest(1);
    EXPECT_FALSE(quest->award());
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(ChestModel::shared().freeSlots(), ChestModel::kSlots);
    EXPECT_FALSE(onceFlag("quest_awardq"));
}

// The gems are paid at the first try; the chests wait for free slots and come all at once; the
// gems are not paid again meanwhile, and the collection is reported only when it succeeded.
TEST_F(QuestAwardTest, AFailedAwardIsRetriedWithoutPayingTheOthersAgain) {
    IntrusivePtr<Quest> quest = activeQuest(2);
    data().write("questlumberjackcounter", 1);
    for (int slot = 0; slot < 3; ++slot) ASSERT_TRUE(ChestModel::shared().addChect(0));
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(quest->award()) << attempt;
        EXPECT_EQ(gems(), 10) << attempt;
        EXPECT_EQ(ChestModel::shared().freeSlots(), 1) << attempt;
        EXPECT_FALSE(quest->isAwardRecieved());
        EXPECT_FALSE(onceFlag("quest_awardq"));
    }
    EXPECT_TRUE(data().get<bool>(quest->awardAppliedKey(0)));
    EXPECT_FALSE(data().get<bool>(quest->awardAppliedKey(1)));
    ChestModel::shared().removeChect(0);
    EXPECT_TRUE(quest->award());
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(ChestModel::shared().freeSlots(), 0);
    EXPECT_TRUE(onceFlag("quest_awardq"));
    // Received: a quest made again from its file pays nothing.
    EXPECT_TRUE(Quest::create("ini/quests/q.xml", "q")->award());
    EXPECT_EQ(gems(), 10);
}

TEST_F(QuestAwardTest, TheCompletionLevelIsTheFirstOneEvenWhenItIsZero) {
    IntrusivePtr<Quest> quest = activeQuest(1);
    data().write("questlumberjackcounter", 1);
    EXPECT_TRUE(quest->isComplite());
    EXPECT_EQ(data().get<int>("questcompliteonlevel" + quest->getName(), -1), 0);
    data().level_setCountPassed(3);
    EXPECT_TRUE(quest->isComplite());
    EXPECT_EQ(data().get<int>("questcompliteonlevel" + quest->getName(), -1), 0);
}

class QuestTaskTest : public QuestTest {
protected:
    IntrusivePtr<Quest> activeQuest(const std::string& name, const std::string& task) {
        writeQuest(name, task);
        IntrusivePtr<Quest> quest = Quest::create("ini/quests/" + name + ".xml", name);
        quest->onActive();
        return quest;
    }
    static std::pair<unsigned, unsigned> progress(Quest& quest) {
        quest.isComplite();
        return {quest.getProgressComplite(), quest.getProgressNeccessary()};
    }
};

TEST_F(QuestTaskTest, EachKindCountsItsOwnDeeds) {
    data().write("questlumberjackcounter", 2);
    IntrusivePtr<Quest> trees = activeQuest("trees", "<task type='lumberjack' count='3'/>");
    IntrusivePtr<Quest> upgrade = activeQuest("upgrade", "<task type='towerupgrade' tower='archer' level='3'/>");
    IntrusivePtr<Quest> stars = activeQuest("stars", "<task type='complitelevels' count='2' stars='3'/>");
    IntrusivePtr<Quest> none = Quest::create("ini/quests/none.xml", "none");
    // Trees cut before the activation count.
    EXPECT_EQ(progress(*trees), std::make_pair(2u, 3u));
    data().write("questlumberjackcounter", 3);
    EXPECT_TRUE(trees->isComplite());

    data().write("towermaxupgradearcher", 2);
    EXPECT_FALSE(upgrade->isComplite());
    data().write("towermaxupgradearcher", 3);
    EXPECT_TRUE(upgrade->isComplite());

    // Three stars in normal mode count; hard-mode results do not.
    data().level_setCountPassed(3);
    data().level_setScoresByIndex(0, 0, 3);
    data().level_setScoresByIndex(1, 0, 2);
    data().level_setScoresByIndex(1, 1, 3);
    EXPECT_EQ(progress(*stars), std::make_pair(1u, 2u));
    data().level_setScoresByIndex(2, 0, 3);
    EXPECT_TRUE(stars->isComplite());

    // A quest without a file is complete once activated, and not before.
    EXPECT_FALSE(none->isComplite());
    none->onActive();
    EXPECT_TRUE(none->isComplite());
}

TEST_F(QuestTaskTest, EquipmentCountsTheWantedGearAtItsLevelOnEveryTower) {
    QuestTaskEquipment::setEquipmentLookup([](const std::string& tower) {
        if (tower == "archer") return std::vector<QuestTaskEquipment::AttachedGear>{{"bow", 2}, {"helmet", 1}};
        return std::vector<QuestTaskEquipment::AttachedGear>{{"bow", 1}};
    });
    IntrusivePtr<Quest> quest = activeQuest("gear", "<task type='equipment' towers='archer,cannon' gears='bow:2,helmet:1'/>");
    EXPECT_EQ(progress(*quest), std::make_pair(2u, 4u));
    QuestTaskEquipment::setEquipmentLookup(nullptr);
    EXPECT_EQ(progress(*quest), std::make_pair(0u, 4u));
}

// Two quests on one gear counter: each counts the upgrades after its own activation, and
// activating the second does not wipe the first one's progress.
TEST_F(QuestTaskTest, GearQuestsCountFromTheirOwnActivation) {
    const std::string task = "<task type='gear' event='upgrade' name='any' level='2' count='3'/>";
    data().write("QuestTaskGearUpgradeany2", 4);
    data().write("QuestTaskGearUpgradeany5", 1);
    IntrusivePtr<Quest> first = activeQuest("first", task);
    EXPECT_EQ(progress(*first), std::make_pair(0u, 3u));
    data().write("QuestTaskGearUpgradeany2", 6);
    IntrusivePtr<Quest> second = activeQuest("second", task);
    data().write("QuestTaskGearUpgradeany5", 2);
    EXPECT_EQ(progress(*first), std::make_pair(3u, 3u));
    EXPECT_EQ(progress(*second), std::make_pair(1u, 3u));
    // Counters below the baseline (a damaged save) count as nothing, not as thousands of millions.
    data().write("QuestTaskGearUpgradeany2", 0);
    EXPECT_EQ(progress(*second), std::make_pair(1u, 3u));

    // Activated before baselines were kept: counted from 0.
    data().write("questwacactivatedold", true);
    IntrusivePtr<Quest> old = activeQuest("old", task);
    EXPECT_EQ(progress(*old), std::make_pair(2u, 3u));
}

}  // namespace
}  // namespace campaign_test
