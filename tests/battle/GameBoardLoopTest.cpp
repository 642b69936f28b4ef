/*
 * Drives a battle step by step and checks how units leave the board and what ends the game. A test
 * puts walkers on straight routes or calls the board directly, changes a health or lets a route
 * run out, and steps on. A unit at zero health moves from the units to the dying ones and pays its
 * cost, while one at the end of its route goes at once and takes lives. The effects are read from
 * recorders: the layer's calls, the accounts, the notices and the statistics. The expected lives
 * count from 10.
 */
#include "BoardFixture.h"
#include "battle/EventKillTarget.h"
#include "battle/EventPlayerDamage.h"

namespace {

class GameBoardLoopTest : public BoardFixture {};

TEST_F(GameBoardLoopTest, KillPaysTheCostAndTheDeathEndsOffTheBoard) {
    const IntrusivePtr<Unit> prey = walking("walker", line(100, 900));
    prey->setCost(10);
    startWaves();
    prey->setCurrentHealth(0);
    step();
    EXPECT_FALSE(onBoard(prey.get()));
    EXPECT_TRUE(dying(prey.get()));
    EXPECT_EQ(prey->getStateId(), MachineUnit::kStateDeath);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 10);
    EXPECT_EQ(board->getResults().silverEarned, 10);
    EXPECT_EQ(layer.count("onDeathUnit walker"), 1u);
    EXPECT_TRUE(noticed("collect_gold 10"));
    EXPECT_TRUE(noticed("kill_enemies 1"));
    // The layer keeps the object while the unit is dying; it is removed only when the death has
    // run out.
    EXPECT_EQ(layer.count("removeObject walker"), 0u);
    // The walker's death lasts half a second.
    step(40);
    EXPECT_FALSE(dying(prey.get()));
    EXPECT_EQ(layer.count("removeObject walker"), 1u);
    // The cost was paid with the kill, so the end of the death must not pay it again.
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 10);
}

TEST_F(GameBoardLoopTest, CreepKilledInTheFrameOfItsEscapeCountsAsKilled) {
    // The route is half a unit long, so the same step finds the walker both without health and at
    // its end. The kill has to win: 7 silver and no life lost.
    const IntrusivePtr<Unit> prey = walking("walker", line(100, 100.5f));
    prey->setCost(7);
    startWaves();
    prey->setCurrentHealth(0);
    step();
    EXPECT_TRUE(dying(prey.get()));
    EXPECT_EQ(lives(), 10);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 7);
}

// Sent along an empty route, a creep has arrived before it starts: it leaves the board at once
// instead of standing at (0, 0) for ever.
TEST_F(GameBoardLoopTest, CreepStartingOnAnEmptyRouteStaysArrived) {
    const IntrusivePtr<Unit> lost = walking("walker", {});
    EXPECT_TRUE(lost->getMoveFinished());
    startWaves();
    step();
    EXPECT_FALSE(onBoard(lost.get()));
    // An escaped walker costs two lives, 10 - 2 = 8, and one that arrived without walking costs
    // the same.
    EXPECT_EQ(lives(), 8);
}

TEST_F(GameBoardLoopTest, EscapedCreepTakesItsLifeCostAndItsAimersDropTheirTargets) {
    const IntrusivePtr<Unit> runner = walking("walker", line(100, 110));
    const IntrusivePtr<Unit> aimer = walking("walker", line(500, 900));
    const IntrusivePtr<Unit> other = walking("walker", line(500, 900));
    aimer->capture_targets({runner, other});
    startWaves();
    step(30);
    EXPECT_FALSE(onBoard(runner.get()));
    // An escape skips the dying state, which is why the layer's object is already gone below.
    EXPECT_FALSE(dying(runner.get()));
    EXPECT_EQ(lives(), 8);
    EXPECT_TRUE(noticed("skip_enemies 1"));
    EXPECT_EQ(layer.count("onPlayerDamaged"), 1u);
    EXPECT_EQ(layer.count("removeObject walker"), 1u);
    // The aimer held other as well, so the runner's escape empties the whole list and does not
    // just take the runner out of it.
    EXPECT_TRUE(aimer->getTargets().empty());
}

TEST_F(GameBoardLoopTest, DyingUnitHealedAboveZeroReturnsToTheUnits) {
    const IntrusivePtr<Unit> first = walking("walker", line(100, 900));
    const IntrusivePtr<Unit> second = walking("walker", line(100, 900));
    startWaves();
    first->setCurrentHealth(0);
    step();
    // The healing has to come while the unit is still dying; once its death has ended there is
    // nothing to return.
    first->setCurrentHealth(30);
    step();
    EXPECT_FALSE(dying(first.get()));
    ASSERT_EQ(board->getUnits().size(), 2u);
    // The healed unit is appended, so it now stands behind second although it was added first.
    EXPECT_EQ(board->getUnits().back(), first);
    EXPECT_EQ(layer.count("onDeathCanceled walker"), 1u);
}

TEST_F(GameBoardLoopTest, BaseUnitRaisesLivesIsNoCreepAndHearsOfDamage) {
    const IntrusivePtr<Unit> castle = Unit::create("ini/units", "castle.xml");
    board->addUnit(castle);
    // The castle adds 3 lives to the 10 of the player.
    EXPECT_EQ(lives(), 13);
    EXPECT_EQ(board->getBaseUnit(), castle.get());
    EXPECT_TRUE(board->getUnits().empty());
    // Drops what was recorded while the castle was added, so that only the answer to the damage is
    // compared.
    recorded().clear();
    board->onPlayerDamaged(4);
    EXPECT_EQ(lives(), 9);
    // 13 - 4 = 9: the base gets one event for the damage itself and one for the number of lives it
    // leaves.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"damaged", "nine left"}));
    // With all waves out, the base alone does not hold the battle open.
    startWaves();
    board->onFinishWaves();
    step();
    EXPECT_TRUE(board->getIsGameFinished());
}

TEST_F(GameBoardLoopTest, LivesNeverFallBelowZero) {
    board->onPlayerDamaged(25);
    EXPECT_EQ(lives(), 0);
    // Negative damage gives lives back. The result is 2 and not 10 - 25 + 2 = -13, so the excess
    // of the first hit is not kept as a debt.
    board->onPlayerDamaged(-2);
    EXPECT_EQ(lives(), 2);
    // Only the real loss is noticed as an escaped enemy; the gain of two lives adds no second
    // notice.
    EXPECT_EQ(std::count(notices.lines.begin(), notices.lines.end(), "skip_enemies 1"), 1);
}

TEST_F(GameBoardLoopTest, BattleGoesOnWhileACreepLivesOrWavesAreToComeOrTheLayerHoldsIt) {
    const IntrusivePtr<Unit> creep = walking("walker", line(100, 900));
    startWaves();
    step();
    EXPECT_FALSE(board->getIsGameFinished());
    board->onFinishWaves();
    // All waves are out now, but the creep still walks and holds the battle open alone.
    step();
    EXPECT_FALSE(board->getIsGameFinished());
    // With the creep killed, the layer's refusal is the one thing left that can keep the battle
    // going.
    layer.finishAllowed = false;
    creep->setCurrentHealth(0);
    step();
    EXPECT_FALSE(board->getIsGameFinished());
    layer.finishAllowed = true;
    step(3);
    EXPECT_TRUE(board->getIsGameFinished());
    // Steps go on after the end, yet the layer is told of it once.
    EXPECT_EQ(layer.count("onFinishGame"), 1u);
    EXPECT_EQ(board->getResults().livesLeft, 10);
}

TEST_F(GameBoardLoopTest, LostLivesEndTheBattleWithCreepsStillWalking) {
    walking("walker", line(100, 900));
    startWaves();
    // Takes all 10 lives. Neither the walking creep nor the waves still to come delay the end
    // then.
    board->onPlayerDamaged(10);
    step();
    EXPECT_TRUE(board->getIsGameFinished());
    EXPECT_EQ(board->getResults().stars, 0);
    EXPECT_EQ(accounts.ints["lastgameresult"], 1);
    EXPECT_TRUE(noticed("level_failed 1"));
}

// Stars count the thresholds reached: 10 lives reach 2, 6 and 10 for three stars, 9 lives miss the
// last for two, and 1 life wins without a star. With 0 lives the level is lost, so neither its
// completion nor a score is stored. Hard mode stores no replay count.
TEST_F(GameBoardLoopTest, OutcomeRatesTheLivesLeftAndRecordsTheResult) {
    // Level 7 has the thresholds 2, 6 and 10 in both modes.
    struct Case {
        GameMode mode;
        int lives;
        int stars;
        std::vector<std::string> stored;
    };
    // What is stored last is the same for a win, a loss and both modes; the order counts, since
    // whole lists are compared.
    const std::vector<std::string> tail = {"checkAvailabledTowers", "records_setByLevel 7 0", "save"};
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {kGameModeNormal, 10, 3,
         with({"level_complite 7", "level_setScoresByIndex 7 normal 3", "level_incReplayCountSmart 7 normal",
               "levelResult 7 3"})},
        {kGameModeNormal, 9, 2,
         with({"level_complite 7", "level_setScoresByIndex 7 normal 2", "level_incReplayCountSmart 7 normal",
               "levelResult 7 2"})},
        {kGameModeNormal, 2, 1,
         with({"level_complite 7", "level_setScoresByIndex 7 normal 1", "level_incReplayCountSmart 7 normal",
               "levelResult 7 1"})},
        {kGameModeNormal, 1, 0,
         with({"level_complite 7", "level_setScoresByIndex 7 normal 0", "level_incReplayCountSmart 7 normal",
               "levelResult 7 0"})},
        {kGameModeNormal, 0, 0, with({"level_incReplayCountSmart 7 normal", "levelResult 7 0"})},
        {kGameModeHard, 6, 2, with({"level_complite 7", "level_setScoresByIndex 7 hard 2", "levelResult 7 2"})},
    };
    for (const Case& c : cases) {
        board->loadLevel(7, c.mode);
        // Set after loading, because loadLevel writes the level's own lives into the accounts.
        accounts.money[ScoreCounter::kLives] = c.lives;
        accounts.stored.clear();
        board->onFinishGame();
        // The second call must change nothing: a repeated result would show in the stored list,
        // the layer's count and the statistics.
        board->onFinishGame();
        EXPECT_EQ(board->getResults().stars, c.stars) << c.lives;
        EXPECT_EQ(board->getResults().livesLeft, c.lives);
        EXPECT_EQ(board->getResults().initialLives, 10);
        EXPECT_EQ(accounts.ints["lastgameresult"], c.lives > 0 ? 2 : 1) << c.lives;
        EXPECT_EQ(accounts.stored, c.stored) << c.lives;
        // Clearing takes back the finished state, without which the next case could not end again.
        board->clear();
    }
    EXPECT_EQ(layer.count("onFinishGame"), std::size(cases));
    // Each end is reported once as a replay and once as a possible first run.
    EXPECT_EQ(statistics.lines[0], "level_finished 3 7 normal");
    EXPECT_EQ(statistics.lines[1], "level_finished 3 7 normal first");
    EXPECT_EQ(statistics.lines.size(), 2 * std::size(cases));
}

TEST_F(GameBoardLoopTest, UnitWhoseDeathEndsWhileOnTheBoardLeavesBoardAndLayer) {
    const IntrusivePtr<Unit> shell = walking("walker", line(100, 900));
    const IntrusivePtr<Unit> aimer = walking("walker", line(100, 900));
    aimer->capture_targets({shell});
    // No kill and no step come before this, so the shell is still among the units and not among
    // the dying ones when its death ends.
    board->death(shell.get());
    EXPECT_FALSE(onBoard(shell.get()));
    EXPECT_EQ(layer.count("removeObject walker"), 1u);
    EXPECT_TRUE(aimer->getTargets().empty());
    // A unit the board no longer knows is left alone.
    board->death(shell.get());
    EXPECT_EQ(layer.count("removeObject walker"), 1u);
}

TEST_F(GameBoardLoopTest, WaveEndIsReportedOnceUntilTheNextCreep) {
    startWaves();
    step();
    // An empty board is not enough; the wave must also have been declared finished.
    EXPECT_EQ(layer.count("onWaveFinished"), 0u);
    board->onFinishWave();
    step(3);
    EXPECT_EQ(layer.count("onWaveFinished"), 1u);
    // A new creep reopens the wave, so its end can be reported a second time.
    board->createCreep("walker", line(100, 900), {300, 200}, 5, 1);
    EXPECT_FALSE(board->checkWaveFinished());
    board->getUnits().front()->setCurrentHealth(0);
    step();
    // No second onFinishWave was needed: the first still holds, and the creep's leaving completes
    // the wave again.
    EXPECT_EQ(layer.count("onWaveFinished"), 2u);
}

TEST_F(GameBoardLoopTest, PlayerDamageEventTakesLives) {
    const IntrusivePtr<EventPlayerDamage> event = EventPlayerDamage::create();
    // Without a damage parameter the event takes one life, and it needs no unit to run on.
    event->execute(nullptr);
    EXPECT_EQ(lives(), 9);
    event->setParam("damage", "3");
    event->execute(nullptr);
    EXPECT_EQ(lives(), 6);
    EXPECT_EQ(event->getParam("damage"), "3");
}

TEST_F(GameBoardLoopTest, KillTargetEventKillsTheNamedUnitOrTheFirstTargetWhenThereIsOne) {
    const IntrusivePtr<Unit> killer = walking("walker", line(100, 900));
    const IntrusivePtr<Unit> victim = walking("medic", line(100, 900));
    struct Case {
        std::string target;
        bool aim;
        bool killed;
    };
    // A named unit is killed without being aimed at, and an empty name means the first target. A
    // name that matches nobody does not fall back to the target, and with neither name nor target
    // nothing happens.
    const Case cases[] = {{"medic", false, true}, {"", true, true}, {"nobody", true, false}, {"", false, false}};
    for (const Case& c : cases) {
        // An earlier case may have killed the victim. No step runs in between, so it is still on
        // the board and only needs its health back.
        victim->setCurrentHealth(50);
        killer->capture_targets(c.aim ? std::vector<IntrusivePtr<Unit>>{victim} : std::vector<IntrusivePtr<Unit>>{});
        const IntrusivePtr<EventKillTarget> event = EventKillTarget::create();
        if (!c.target.empty()) event->setParam("target", c.target);
        event->execute(killer.get());
        EXPECT_EQ(victim->getCurrentHealth() == 0, c.killed) << "'" << c.target << "' " << c.aim;
        EXPECT_EQ(killer->getCurrentHealth(), 60);
    }
    // Outside a unit the event does nothing.
    EventKillTarget::create()->execute(nullptr);
}

TEST_F(GameBoardLoopTest, ClearDropsEveryUnitAndTheResults) {
    const IntrusivePtr<Unit> alive = walking("walker", line(100, 900));
    const IntrusivePtr<Unit> killed = walking("medic", line(100, 900));
    killed->setCost(4);
    startWaves();
    killed->setCurrentHealth(0);
    step();
    // Makes sure that clear meets one unit on the board and one among the dying.
    ASSERT_TRUE(dying(killed.get()));
    board->clear();
    EXPECT_TRUE(board->getUnits().empty());
    EXPECT_TRUE(board->getDyingUnits().empty());
    EXPECT_EQ(board->getResults().silverEarned, 0);
    EXPECT_FALSE(board->getIsGameFinished());
    EXPECT_EQ(board->getCurrentLevelIndex(), -1);
    // The test's own pointers keep both units alive after the board has let go of them, so their
    // state can still be read.
    EXPECT_TRUE(killed->getSkills().empty());
    EXPECT_EQ(alive->getHealthIndicator(), nullptr);
    EXPECT_EQ(alive->getStateId(), MachineUnit::kStateSleep);
}

}  // namespace
