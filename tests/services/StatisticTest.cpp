/*
 * Checks how analytics events are collected, limited and sent. The accumulator merges parameters
 * under an event name until a push or the closing of the application sends them, while the
 * statistic functions send gameplay events directly, some of them guarded by once flags kept in
 * the user's save. Both routes end at the recording bridge, whose texts are parsed back in the
 * order of sending.
 */
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "framework/events/EventStatisticAccumulate.h"
#include "services/StatisticEvents.h"
#include "services/mlStatistic.h"
#include "storage/UserData.h"

namespace {

using services_test::ServicesFixture;

class StatisticTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Called for its effect: it registers the analytics service, without which the plugin
        // passes nothing on to the bridge.
        plugin();
    }
    UserData& data() { return Singlton<UserData>::shared(); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const ParamCollection& event : events()) found.push_back(event.get("event"));
        return found;
    }
    static ParamCollection params(const std::string& text) { return ParamCollection(text); }
};

TEST_F(StatisticTest, AccumulatedEventLeavesWhenPushedAndPushingDropsEveryOtherName) {
    mlStatistic& statistic = mlStatistic::shared();
    // Calls under one name merge: started:no is replaced by started:yes, place stays from the
    // first call, and the push adds finished before the whole event leaves. The roulette event is
    // dropped by that push without being sent.
    statistic.accumulate("ad_rewardervideo", params("place:chest,started:no"), false);
    statistic.accumulate("roulette_reward", params("cost:5"), false);
    statistic.accumulate("ad_rewardervideo", params("started:yes"), false);
    EXPECT_TRUE(bridge.events.empty());
    statistic.accumulate("ad_rewardervideo", params("finished:yes"), true);
    EXPECT_EQ(bridge.events, std::vector<std::string>{"event:ad_rewardervideo,finished:yes,place:chest,started:yes"});
    EXPECT_TRUE(statistic.accumulated("roulette_reward").empty());
}

TEST_F(StatisticTest, ClosingTheApplicationSendsEveryEventInNameOrder) {
    // Added in reverse, so that name order can be told from the order of adding.
    mlStatistic::shared().accumulate("b_event", params("x:1"), false);
    mlStatistic::shared().accumulate("a_event", params("y:2"), false);
    mlStatistic::shared().onApplicationDidClosed();
    EXPECT_EQ(names(), (std::vector<std::string>{"a_event", "b_event"}));
    // The first closing emptied the accumulator, so a second one has nothing to send and the count
    // stays at 2.
    mlStatistic::shared().onApplicationDidClosed();
    EXPECT_EQ(bridge.events.size(), 2u);
}

// At exit the accumulator may outlive the plugin and the shell: its end sends nothing.
TEST_F(StatisticTest, TheAccumulatorsEndSendsNothing) {
    mlStatistic::shared().accumulate("gems_spent", params("where:garage"), false);
    mlStatistic::reset();
    EXPECT_TRUE(bridge.events.empty());
    EXPECT_EQ(statisticAccumulator(), nullptr);
}

TEST_F(StatisticTest, TheDeclarativeEventAccumulatesIntoTheAccumulator) {
    // Creates the accumulator for the declarative event to find; without one
    // statisticAccumulator() is null.
    mlStatistic::shared();
    const auto event = EventStatisticAccumulate::create();
    event->setParam("event", "error_filenotfound");
    event->setParam("params", "path:ini/x.xml");
    event->execute(nullptr);
    EXPECT_EQ(mlStatistic::shared().accumulated("error_filenotfound").get("path"), "ini/x.xml");
    // The first execute only stored the parameters. With push set, the second one sends the event,
    // so its name appears just once.
    event->setParam("push", "yes");
    event->execute(nullptr);
    EXPECT_EQ(names(), std::vector<std::string>{"error_filenotfound"});
}

// A once flag is written to the save at once, so the event stays sent after a quit.
TEST_F(StatisticTest, OnceOnlyEventsStaySentAfterTheGameIsStartedAgain) {
    statistic::inventory_first_visit();
    statistic::inventory_first_visit();
    // Drops the store held in memory, so the third call can know of the first only from the save
    // file.
    UserData::reset();
    statistic::inventory_first_visit();
    EXPECT_EQ(names(), std::vector<std::string>{"inventory_first_visit"});
    EXPECT_TRUE(data().get<bool>("stat_already_sendedinventory_first_visit"));
}

TEST_F(StatisticTest, AnEventWhoseFlagCannotBeStoredCountsAsSentAndIsToldOnce) {
    // The store cannot take a flag for this quest name. The event is then withheld, since without
    // a flag it would go out again on every call. "bats" has a flag that can be stored and is
    // sent.
    statistic::quest_complite("kill 10 bats");
    statistic::quest_complite("kill 10 bats");
    EXPECT_TRUE(bridge.events.empty());
    int lines = 0;
    // The comparison adds 1 for each line that names the quest, so two failed attempts must leave
    // one line.
    for (const std::string& line : log) lines += line.find("kill 10 bats") != std::string::npos;
    EXPECT_EQ(lines, 1);
    statistic::quest_complite("bats");
    EXPECT_EQ(names(), std::vector<std::string>{"quest_complite"});
}

TEST_F(StatisticTest, StandardParametersSumThePassedLevelsAndTheNextButNoLevelBeyondTheGame) {
    data().setLevelCount(3);
    // Five levels are filled although the game has three, so a sum that runs too far would show.
    // Each level holds 2 + 1 = 3 stars and one replay.
    for (int level = 0; level < 5; ++level) {
        data().level_setScoresByIndex(level, 0, 2);
        data().level_setScoresByIndex(level, 1, 1);
        data().level_incReplayCount(level, 0);
    }
    struct Case {
        int passed;
        const char* stars;
        const char* replays;
    };
    // The store keeps a passed count within the levels; the sum stops at the last level.
    for (const Case& c : {Case{0, "3", "1"}, Case{1, "6", "2"}, Case{2, "9", "3"}, Case{2000000000, "9", "3"}}) {
        // The sum covers the passed levels and the next one: 0 passed gives 3 stars, 1 gives 6 and
        // 2 gives 9. Two thousand million is kept as 3, and the sum stays at 9 because there is no
        // fourth level.
        data().level_setCountPassed(c.passed);
        ParamCollection standard;
        statistic::fetchStandart(standard);
        EXPECT_EQ(standard.get("total_stars"), c.stars) << c.passed;
        EXPECT_EQ(standard.get("total_level_replays"), c.replays) << c.passed;
        EXPECT_EQ(standard.get("player_level"), std::to_string(std::min(c.passed, 3))) << c.passed;
    }
}

TEST_F(StatisticTest, EveryBattleEndSendsItsResultAndTheVeryFirstOneItsFirstRunEvent) {
    struct Case {
        int stars;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {0, {"level_finished_once_for_level", "level_failed", "level_firstrun_failed"}},
        {3, {"level_finished"}},
    };
    // Both cases share one store, so their order matters: the once-for-level event goes out in the
    // first and is not expected again in the second.
    for (const Case& c : cases) {
        bridge.events.clear();
        statistic::level_finished(c.stars, 4, 0, false);
        statistic::level_finished(c.stars, 4, 0, true);
        EXPECT_EQ(names(), c.sent) << c.stars;
    }
    const ParamCollection last = events().back();
    EXPECT_EQ(last.get("level_stars"), "3");
    EXPECT_EQ(last.get("level_index"), "4");
    // This event goes without the standard parameters, unlike the one for a level's start.
    EXPECT_FALSE(last.isExist("player_level"));
}

TEST_F(StatisticTest, LevelStartSendsTheOnceForLevelEventFirst) {
    // Gives level 2 one replay in mode 1, which the event then reports as level_replay "1" and
    // "hard".
    data().level_incReplayCount(2, 1);
    statistic::level_started(2, 1, 40);
    statistic::level_started(2, 1, 40);
    EXPECT_EQ(names(), (std::vector<std::string>{"level_started_once_for_level", "level_started", "level_started"}));
    const ParamCollection started = events().back();
    EXPECT_EQ(started.get("level_gamemode"), "hard");
    EXPECT_EQ(started.get("level_replay"), "1");
    EXPECT_EQ(started.get("scores_levelpremium"), "40");
    EXPECT_TRUE(started.isExist("total_stars"));
}

TEST_F(StatisticTest, InventoryEventsCarryTheirPlainValues) {
    statistic::inventory_first_upgrade("sword", 2);
    statistic::inventory_first_sell("shield", 1, 30);
    statistic::inventory_first_expand(30, 12, 5);
    const auto sent = events();
    // Stops the test here if an event is absent, because the checks below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].get("gear_name"), "sword");
    EXPECT_EQ(sent[1].get("scores_crystals"), "30");
    EXPECT_EQ(sent[2].get("inventory_freespace"), "5");
}

}  // namespace
