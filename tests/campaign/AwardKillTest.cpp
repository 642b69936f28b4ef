#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "battle/ScoreCounter.h"
#include "campaign/EveryDayAward.h"
#include "rewards/ChestModel.h"
#include "services/Clock.h"
#include "tests/campaign/QuestFixture.h"

namespace campaign_test {
namespace {

constexpr int kRounds = 20;
// The kill falls this many microseconds at most after the child starts collecting: about as
// long as a collection with its saves takes, so kills land before, inside and after it.
constexpr long kKillSpreadMicros = 4000;
constexpr int kQuestGems = 10;
constexpr int64_t kChristmasNoon = 1735084800 + 12 * 3600;

// A child collects an award once and is killed at a random moment; the next start finds the
// award paid in full or not at all, a retry pays what is missing, and one more pays nothing.
class AwardKillTest : public QuestTest {
protected:
    struct Collection {
        const char* name;
        std::function<void()> collect;
        // Whether the save read on start holds the award as paid, checking that it is whole.
        std::function<bool()> paidWhole;
    };

    void SetUp() override {
        QuestTest::SetUp();
        writeQuest("q", "<task type='lumberjack' count='1'/><award type='reward' gems='10'/>"
                        "<award type='rewardchest' rare='0' count='1'/>");
        writeFile(EveryDayAward::kLayout, "<layer type='layerext'/>");
        Clock::setSource([] { return kChristmasNoon; });
    }
    void TearDown() override {
        Clock::setSource(nullptr);
        QuestTest::TearDown();
    }
    // Forgets the memory and starts again from the save, as the game does after a kill.
    static void restart() {
        forgetMemory();
        bookRewardTypes();
        bookCampaignTypes();
    }
    // An empty save holding one complete quest that is not yet paid.
    void freshSave() {
        forgetMemory();
        fs::remove_all(m_dir / "save");
        fs::create_directories(m_dir / "save");
        restart();
        data().write("questlumberjackcounter", 1);
        Quest::create("ini/quests/q.xml", "q")->onActive();
        data().save();
    }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }
    static int chests() { return ChestModel::kSlots - ChestModel::shared().freeSlots(); }

    void killDuring(const Collection& collection) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            restart();
            const char ready = 1;
            if (::write(pipeEnds[1], &ready, 1) != 1) std::_Exit(1);
            collection.collect();
            for (;;) ::pause();
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
        ::close(pipeEnds[0]);
        ::usleep(static_cast<useconds_t>(lrand48() % kKillSpreadMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    void checkPaysOnce(const Collection& collection) {
        srand48(::getpid());
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(collection.name) + " round " + std::to_string(round));
            freshSave();
            killDuring(collection);
            restart();
            // Right after the kill the award may be missing, but never half paid.
            collection.paidWhole();
            collection.collect();
            EXPECT_TRUE(collection.paidWhole());
            restart();
            collection.collect();
            EXPECT_TRUE(collection.paidWhole());
        }
    }
};

TEST_F(AwardKillTest, AQuestAwardKilledAnywhereIsPaidOnce) {
    checkPaysOnce({"quest",
                   [] { Quest::create("ini/quests/q.xml", "q")->award(); },
                   [this] {
                       const IntrusivePtr<Quest> stored = Quest::create("ini/quests/q.xml", "q");
                       // Each award is saved with its mark, and the quest is received only after both.
                       EXPECT_EQ(gems() == kQuestGems, data().get<bool>(stored->awardAppliedKey(0))) << gems();
                       EXPECT_EQ(chests() == 1, data().get<bool>(stored->awardAppliedKey(1))) << chests();
                       EXPECT_TRUE(gems() == 0 || gems() == kQuestGems) << gems();
                       EXPECT_TRUE(chests() == 0 || chests() == 1) << chests();
                       const bool whole = gems() == kQuestGems && chests() == 1;
                       EXPECT_TRUE(whole || !stored->isAwardRecieved());
                       return stored->isAwardRecieved() && whole;
                   }});
}

TEST_F(AwardKillTest, ADailyAwardKilledAnywhereIsPaidOnce) {
    const int award = EveryDayAward::gemsOf(1);
    checkPaysOnce({"daily",
                   [] {
                       if (IntrusivePtr<EveryDayAward> window = EveryDayAward::create(false))
                           window->get_callback_by_description("get")(nullptr);
                   },
                   [this, award] {
                       const bool recorded = EveryDayAward::getDayNumber() == 0;
                       EXPECT_TRUE(gems() == 0 || gems() == award) << gems();
                       EXPECT_EQ(recorded, gems() == award);
                       EXPECT_EQ(recorded, data().get<int>(EveryDayAward::kStepKey, 0) == 1);
                       return recorded && gems() == award;
                   }});
}

}  // namespace
}  // namespace campaign_test
