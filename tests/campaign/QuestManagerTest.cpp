/*
 * Checks which quests the manager offers, in what order, and which it leaves out. A test writes a
 * tree and quest files, changes the saved progress, then reads the manager's active list or its
 * quest map. Progress lives in the saved data, so the tests call dispatch() after changing it and
 * before reading the active list again.
 */
#include "battle/ScoreCounter.h"
#include "tests/campaign/QuestFixture.h"

namespace campaign_test {
namespace {

class QuestManagerTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        writeTree(R"(<quest name="wood" level="0"/>
                     <quest name="axe" level="2" after="wood"/>
                     <quest name="orphan" level="1" after="nosuchquest"/>
                     <quest name="both" after="wood,orphan"/>
                     <quest name="wood" level="9"/>
                     <quest name="bad name"/>
                     <quest name="a/b"/>)");
        // The two bad names get files as well, so a missing file cannot be why they are absent.
        for (const char* name : {"wood", "axe", "orphan", "both", "bad name", "a/b"})
            writeQuest(name, "<task type='lumberjack' count='3'/><award type='reward' gems='10'/>");
    }
};

TEST_F(QuestManagerTest, QuestsBecomeActiveByLevelAndByTheQuestsTheyFollow) {
    // "wood" is listed twice: the first entry (level 0) stands.
    EXPECT_EQ(activeNames(), std::vector<std::string>{"wood"});
    data().level_setCountPassed(2);
    QuestManager::shared().dispatch();
    // A prerequisite that does not exist is no obstacle.
    EXPECT_EQ(activeNames(), (std::vector<std::string>{"orphan", "wood"}));

    data().write("questlumberjackcounter", 3);
    // Complete ones come first.
    QuestManager::shared().dispatch();
    ASSERT_TRUE(quest("wood")->award());
    QuestManager::shared().dispatch();
    // "axe" needed "wood" received. Trees cut earlier count, so at 3 of 3 both quests here are
    // complete and sort by name. "both" still waits for "orphan", whose award is not taken.
    EXPECT_EQ(activeNames(), (std::vector<std::string>{"axe", "orphan"}));
    EXPECT_FALSE(quest("wood"));
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), 10);
}

TEST_F(QuestManagerTest, ActiveQuestsListCompleteOnesFirstThenByName) {
    writeTree(R"(<quest name="b"/><quest name="a"/><quest name="ab"/><quest name="c"/>)");
    writeQuest("a", "<task type='lumberjack' count='5'/>");
    writeQuest("ab", "<task type='lumberjack' count='1'/>");
    writeQuest("b", "<task type='lumberjack' count='5'/>");
    writeQuest("c", "");
    data().write("questlumberjackcounter", 1);
    // The tree was rewritten after SetUp, so neither a cached document nor quests already loaded
    // may answer.
    xmlLoader::clearDocumentCache();
    QuestManager::shared().clear();
    // With one tree cut, "ab" (1 of 1) and the taskless "c" are complete; "a" and "b" stand at 1
    // of 5.
    EXPECT_EQ(activeNames(), (std::vector<std::string>{"ab", "c", "a", "b"}));
}

TEST_F(QuestManagerTest, NamesThatCannotBeSaveKeysAreLeftOutWithOneLineEach) {
    QuestManager::shared();
    int lines = 0;
    for (const std::string& line : m_log) lines += line.find("cannot be a save key") != std::string::npos;
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(quest("bad name"));
    EXPECT_FALSE(quest("a/b"));
}

TEST_F(QuestManagerTest, AReceivedQuestIsDroppedForGoodAndAResetReadsTheTreeAgain) {
    data().write("questlumberjackcounter", 3);
    ASSERT_TRUE(quest("wood")->award());
    QuestManager::shared().clear();
    EXPECT_FALSE(quest("wood"));
    // Wiping the save also forgets that the award was received, so "wood" returns without another
    // clear() of the manager.
    data().clear();
    EXPECT_TRUE(quest("wood"));
    EXPECT_FALSE(quest("wood")->isAwardRecieved());
}

}  // namespace
}  // namespace campaign_test
