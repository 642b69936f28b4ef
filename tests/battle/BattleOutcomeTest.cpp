/*
 * Plays whole battles of one level without a display and checks what they leave in the results,
 * the stored profile and the balances. Each play seeds the random numbers, builds the guns, steps
 * the board until the battle ends and copies everything into an Outcome before clearing the board.
 * The services and the profile outlive a play, so a test that plays twice has to call freshProfile
 * in between. Equal seeds must then give equal frame counts, hashes and results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "HeadlessBattleFixture.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "battle/mlUnitInfo.h"
#include "framework/values/RandomUtils.h"
#include "storage/Collection.h"
#include "storage/UserData.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kLevel = 7;
// 7200 frames, two minutes of game time at the fixed step; a battle that has not ended by then
// fails the test instead of hanging it.
constexpr int kMaxFrames = 60 * 120;

// What one battle leaves behind.
struct Outcome {
    FinishLevelParams results;
    size_t framesHash = 0;
    int frames = 0;
    int lastGameResult = 0;
    bool completed = false;
    int storedStars = 0;
    // -1 means that no result is stored for the level, which sets it apart from a recorded defeat
    // with 0 stars.
    int bestStarsForDifficulty = -1;
    int smartReplays = 0;
    int gems = 0;
    int gold = 0;
};

class BattleOutcomeTest : public HeadlessBattleFixture {
protected:
    // Builds a gun on each of the first `towers` places with the level's silver and 100 gold,
    // then plays at a fixed step, calling every announced wave at once, until the battle ends.
    Outcome play(size_t towers, long seed) {
        // Seeding comes before the level is loaded, so that random draws made while loading also
        // follow the seed.
        seedRandom(seed);
        ScoreCounter::shared().setMoney(ScoreCounter::kGold, 100, true);
        HeadlessLayer layer;
        GameBoard board(layer);
        board.loadLevel(kLevel, kGameModeNormal);
        for (size_t place = 0; place < towers; ++place) {
            // createTower takes no place, so the place has to be selected on the layer first.
            layer.selectPlace(place);
            EXPECT_TRUE(board.createTower("gun")) << "place " << place;
        }
        board.startGame();
        Outcome outcome;
        for (; outcome.frames < kMaxFrames && !board.getIsGameFinished(); ++outcome.frames) {
            // A generator that is not running is resumed before the update, so no frame is spent
            // waiting for the player to call a wave.
            if (!WaveGenerator::shared().isRunning()) WaveGenerator::shared().resume();
            board.update(kStep);
            // The multiplication binds tighter than the xor, so each frame is mixed into the hash
            // of all earlier ones and their order counts too.
            outcome.framesHash = outcome.framesHash * 1000003u ^ frameHash(board);
        }
        EXPECT_TRUE(board.getIsGameFinished());
        // The end must be announced to the layer exactly once, not again on a later frame.
        EXPECT_EQ(std::count(layer.calls.begin(), layer.calls.end(), "onFinishGame"), 1);
        outcome.results = board.getResults();
        readUserData(outcome);
        board.clear();
        return outcome;
    }

    static void readUserData(Outcome& outcome) {
        UserData& data = UserData::shared();
        outcome.lastGameResult = data.get<int>("lastgameresult", 0);
        outcome.completed = data.level_isComplite(kLevel);
        outcome.storedStars = data.level_getScoresByIndex(kLevel, kGameModeNormal);
        const auto& best = Collection::shared().results();
        // The count is asked first because at would throw for a level without an entry.
        outcome.bestStarsForDifficulty = best.count(kLevel) ? best.at(kLevel) : -1;
        outcome.smartReplays = data.level_getReplayCountSmart(kLevel, kGameModeNormal);
        outcome.gems = ScoreCounter::shared().getMoney(ScoreCounter::kGems);
        outcome.gold = ScoreCounter::shared().getMoney(ScoreCounter::kGold);
    }

    // Starts from the numbers of living and dying units, then mixes in position and health of each
    // living unit in list order. A change in that order alone therefore normally changes the hash.
    static size_t frameHash(const GameBoard& board) {
        size_t hash = board.getUnits().size() * 31 + board.getDyingUnits().size();
        for (const auto& unit : board.getUnits()) {
            for (float value : {unit->getPositionX(), unit->getPositionY(), unit->getCurrentHealth()}) {
                uint32_t bits = 0;
                // Takes the raw bits of the float, so even a difference in the last binary digit
                // shows, with no rounding or tolerance.
                std::memcpy(&bits, &value, sizeof bits);
                hash = hash * 1000003u ^ bits;
            }
        }
        return hash;
    }

    // Forgets the profile and every service, so that the next battle starts from the same state.
    void freshProfile() {
        resetAllSingletons();
        // The wave generator and the unit info have resets of their own, called here besides the
        // common one.
        WaveGenerator::reset();
        mlUnitInfo::reset();
        std::filesystem::remove_all(m_dir);
        // The directory is made again at once, empty, so that the next battle has somewhere to
        // save.
        std::filesystem::create_directories(m_dir);
    }
};

TEST_F(BattleOutcomeTest, UndefendedLevelIsLostAndRecordedAsADefeat) {
    const Outcome lost = play(0, 3);
    EXPECT_EQ(lost.results.livesLeft, 0);
    EXPECT_EQ(lost.results.initialLives, 10);
    EXPECT_EQ(lost.results.stars, 0);
    EXPECT_EQ(lost.results.silverEarned, 0);
    EXPECT_EQ(lost.lastGameResult, 1);
    EXPECT_FALSE(lost.completed);
    EXPECT_EQ(lost.storedStars, 0);
    // A defeat is still recorded for the difficulty factor and counted as a replay.
    EXPECT_EQ(lost.bestStarsForDifficulty, 0);
    EXPECT_EQ(lost.smartReplays, 1);
    EXPECT_EQ(lost.gems, 0);
}

TEST_F(BattleOutcomeTest, DefendedLevelIsWonWithTheStarsOfItsThresholds) {
    const Outcome won = play(2, 3);
    // Two guns paid with the level's 50 silver and 30 of the player's gold.
    EXPECT_EQ(won.gold, 70);
    EXPECT_EQ(won.results.silverSpentOnTowers, 80);
    EXPECT_EQ(won.results.livesLeft, 10);
    EXPECT_EQ(won.results.stars, 3);
    EXPECT_EQ(won.results.silverEarned, 90);
    EXPECT_EQ(won.lastGameResult, 2);
    EXPECT_TRUE(won.completed);
    EXPECT_EQ(won.storedStars, 3);
    EXPECT_EQ(won.bestStarsForDifficulty, 3);
    EXPECT_EQ(won.smartReplays, 1);
    // The three-star award of the level.
    EXPECT_EQ(won.gems, 15);
}

TEST_F(BattleOutcomeTest, SameSeedPlaysTheSameBattle) {
    // Covers both endings: no towers loses the level and two guns win it with other seeds above.
    for (size_t towers : {size_t{0}, size_t{2}}) {
        const Outcome first = play(towers, 42);
        freshProfile();
        const Outcome second = play(towers, 42);
        freshProfile();
        EXPECT_EQ(first.frames, second.frames) << towers << " towers";
        EXPECT_EQ(first.framesHash, second.framesHash) << towers << " towers";
        // Compares the results byte for byte, so every field has to be identical.
        EXPECT_EQ(std::memcmp(&first.results, &second.results, sizeof first.results), 0) << towers << " towers";
    }
}

}  // namespace
