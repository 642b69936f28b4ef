/*
 * Checks how LevelParams reads its award files and pays gems and stars into fake accounts. The
 * first shared() call in a test loads the files from the current search paths and grants the start
 * gems, so paths, accounts and any log sink have to be set before it. Later calls answer from what
 * was loaded, until reset() forces a new load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/LevelParams.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/BattleFakes.h"
#include "tests/support/GlobalStateReset.h"

namespace {

class LevelParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({BRAKMOOR_TEST_DATA});
        BattleAccounts::install(&accounts);
    }
    void TearDown() override { BattleAccounts::install(nullptr); }
    FakeAccounts accounts;
    GlobalStateReset globalState;
};

// The accounts outlive reset(), so the second load finds a profile that already had its gift; a
// second grant would make 80.
TEST_F(LevelParamsTest, GrantsTheStartGemsOncePerProfile) {
    LevelParams::shared();
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 40);
    LevelParams::reset();
    LevelParams::shared();
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 40);
}

// Level 0 pays 10, 20 or 30 gems for one to three stars and 50 for a hard win, while no stars pay
// nothing in either mode. Level 9 is not among the fetched levels, so its award and star count are
// 0.
TEST_F(LevelParamsTest, AwardsAndMaxStars) {
    const LevelParams& params = LevelParams::shared();
    const struct {
        int level;
        int stars;
        bool hard;
        unsigned gems;
    } cases[] = {{0, 0, false, 0}, {0, 1, false, 10}, {0, 2, false, 20}, {0, 3, false, 30}, {0, 1, true, 50},
                 {0, 0, true, 0},  {3, 2, false, 1},  {3, 1, false, 5},  {9, 3, false, 0}};
    for (const auto& c : cases) EXPECT_EQ(params.getAwardGold(c.level, c.stars, c.hard), c.gems) << c.level << c.stars;
    EXPECT_EQ(params.getMaxStars(0, false), 3);
    EXPECT_EQ(params.getMaxStars(0, true), 2);
    EXPECT_EQ(params.getMaxStars(9, false), 0);
    std::vector<int> levels;
    params.fetch(levels);
    EXPECT_EQ(levels, (std::vector<int>{0, 3}));
}

TEST_F(LevelParamsTest, DamagedAwardsReadAsTheDefaultsWithOneLineEach) {
    // The damaged folder is the sole search path, so no intact file can be found in its place.
    engine::FileUtils::getInstance().setSearchPaths({std::string(BRAKMOOR_TEST_DATA) + "/damaged"});
    std::vector<std::string> lines;
    // Loading happens inside shared(), so the sink is needed just around that call, and it is
    // removed while the vector it writes to still exists.
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const LevelParams& params = LevelParams::shared();
    engine::setLogSink(nullptr);
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 0);
    EXPECT_EQ(params.getAwardGold(0, 1, false), 1u);
    EXPECT_EQ(params.getAwardGold(0, 2, false), 20u);
    EXPECT_EQ(params.getAwardGold(0, 3, false), 1u);
    EXPECT_EQ(params.getAwardGold(0, 1, true), 0u);
    EXPECT_EQ(params.getMaxStars(0, true), 0);
    const auto linesAbout = [&lines](const std::string& element) {
        return std::count_if(lines.begin(), lines.end(),
                             [&element](const std::string& line) { return line.find(element) != std::string::npos; });
    };
    EXPECT_EQ(linesAbout("[ini/realgold.xml] /realgold/default at byte"), 1);
    EXPECT_EQ(linesAbout("[ini/levels.xml] /levels/level at byte"), 4);
    // One line for the default award plus four for the level, and nothing else.
    EXPECT_EQ(lines.size(), 5u);
}

TEST_F(LevelParamsTest, FinishingAgainWithFewerStarsPaysGemsButNoStars) {
    LevelParams& params = LevelParams::shared();
    // Drops the start gems so that the sums begin at zero.
    accounts.money.clear();
    params.onLevelFinished(0, 3, false);
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 30);
    EXPECT_EQ(accounts.money[ScoreCounter::kStars], 3);
    // Gems are paid for each win, 30 + 10 = 40, but stars only for what exceeds the stored best:
    // one star against three adds none. The hard win below raises the best from 3 to 5 and so pays
    // 2.
    params.onLevelFinished(0, 1, false);
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 40);
    EXPECT_EQ(accounts.money[ScoreCounter::kStars], 3);
    EXPECT_EQ(accounts.ints["levelstars_0"], 3);
    params.onLevelFinished(0, 1, true);  // a hard win is worth 3 + 2 stars
    EXPECT_EQ(accounts.money[ScoreCounter::kStars], 5);
    EXPECT_EQ(accounts.ints["levelstars_0"], 5);
}

// An index out of range would make the level after the last one past every int: such an
// entry is dropped with a line naming the file.
TEST_F(LevelParamsTest, EntriesWithDamagedIndicesBelongToNoLevel) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "damaged_levels";
    std::filesystem::create_directories(folder / "ini");
    // The first index is 2 to the power 32, which would wrap to level 0 in 32 bits, and the second
    // is one below the smallest int. The third fits an int, but the level after it would not.
    // Index 2 alone is kept, so three lines are expected.
    std::ofstream(folder / "ini/levels.xml") << "<levels><level index='4294967296' star1='7'/>"
                                                "<level index='-2147483649'/><level index='2147483647'/>"
                                                "<level index='2' star1='9'/></levels>";
    // The temporary folder is searched first and hides the regular levels file; the test data
    // still supplies the others.
    engine::FileUtils::getInstance().setSearchPaths({folder.string() + "/", BRAKMOOR_TEST_DATA});
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    std::vector<int> levels;
    LevelParams::shared().fetch(levels);
    engine::setLogSink(nullptr);
    // The parameters are already in memory, so the folder can go before the checks.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(levels, (std::vector<int>{2}));
    EXPECT_EQ(LevelParams::shared().getAwardGold(2, 1, false), 9u);
    EXPECT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_NE(line.find("[ini/levels.xml]"), std::string::npos) << line;
}

}  // namespace
