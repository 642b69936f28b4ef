#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "battle/BattleTypes.h"
#include "battle/EventWaveGenerator.h"

namespace {

class EventWaveGeneratorTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        bookBattleTypes();
        TripleRoute route;
        route.main = {RoutePoint({0, 0}), RoutePoint({500, 0})};
        board.setCreepsRoutes({route});
        summoner = Unit::create("ini/units", "summoner.xml");
        ASSERT_TRUE(summoner);
        scene->addChild(summoner.get());
        board.addUnit(summoner);
        summoner->move();
    }
    void TearDown() override {
        board.clear();
        UnitFixture::TearDown();
    }
    // Battle steps of 1/60 s; the summoner's machine takes its events after each.
    void tick(int steps) {
        for (int step = 0; step < steps; ++step) {
            board.advance(BattleClock::kStep);
            summoner->update(0);
        }
    }
    size_t creeps() const { return board.getUnits().size() - 1; }

    RecordingLayer layer;
    GameBoard board{layer};
    IntrusivePtr<engine::Node> scene = engine::Node::create();
    IntrusivePtr<Unit> summoner;
};

TEST_F(EventWaveGeneratorTest, SummonsTheWaveStandingStillThenWalksOn) {
    ASSERT_TRUE(summoner->runEvent("summon"));
    summoner->update(0);
    EXPECT_EQ(summoner->getStateId(), MachineUnit::kStateStop);
    tick(1);  // the first creep has no delay
    EXPECT_EQ(creeps(), 1u);
    tick(58);
    EXPECT_EQ(creeps(), 1u);
    tick(2);  // 1 s after the first, on the first whole step at or past it
    EXPECT_EQ(creeps(), 2u);
    EXPECT_EQ(board.getUnits().back()->getCost(), 3u);
    EXPECT_EQ(summoner->getStateId(), MachineUnit::kStateMove);
    tick(120);
    EXPECT_EQ(creeps(), 2u);
}

// Every run releases the whole wave from a copy of its own: a summoner on a timer summons each
// time, also when a run starts while the one before is still out.
TEST_F(EventWaveGeneratorTest, EverySummonReleasesTheWholeWave) {
    ASSERT_TRUE(summoner->runEvent("summon"));
    tick(120);
    EXPECT_EQ(creeps(), 2u);
    ASSERT_TRUE(summoner->runEvent("summon"));
    tick(120);
    EXPECT_EQ(creeps(), 4u);
    ASSERT_TRUE(summoner->runEvent("summon"));
    tick(30);
    ASSERT_TRUE(summoner->runEvent("summon"));
    tick(120);
    EXPECT_EQ(creeps(), 8u);
    EXPECT_EQ(summoner->getStateId(), MachineUnit::kStateMove);
}

TEST_F(EventWaveGeneratorTest, AKilledSummonerStopsAndIsNotToldToMove) {
    ASSERT_TRUE(summoner->runEvent("summon"));
    tick(1);
    EXPECT_EQ(creeps(), 1u);
    summoner->setCurrentHealth(0);
    tick(120);
    EXPECT_EQ(creeps(), 1u);
    EXPECT_EQ(summoner->getStateId(), MachineUnit::kStateStop);
}

TEST_F(EventWaveGeneratorTest, OnlyGenerateDoesSomething) {
    const auto event = EventWaveGenerator::create();
    event->setParam("command", "other");
    pugi::xml_document doc;
    doc.load_string("<wave name='creep' count='1' healthrate='1'/>");
    event->loadXmlEntity("wave", doc.first_child());
    EXPECT_EQ(event->getWave().size(), 1u);
    event->execute(summoner.get());
    EXPECT_FALSE(event->isGenerating());
    event->setParam("command", "generate");
    event->execute(summoner.get());
    EXPECT_TRUE(event->isGenerating());
    EXPECT_EQ(event->getParam("command"), "generate");
    tick(1);
    EXPECT_FALSE(event->isGenerating());
    EXPECT_EQ(creeps(), 1u);
}

}  // namespace
