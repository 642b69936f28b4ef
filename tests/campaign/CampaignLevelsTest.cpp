/*
 * Checks the rules that turn the level catalogue and the count of passed levels into open islands,
 * the next island, button positions and permission to launch. Each test writes its own catalogue
 * where it needs one and runs a table of cases through the static functions of CampaignLevels.
 * Islands and levels count from 0, six levels to an island.
 */
#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "campaign/CampaignLevels.h"

namespace {

using campaign_test::CampaignTest;
using CampaignLevelsTest = CampaignTest;

// With six levels in the catalogue, winning all six must not open island 2: it has no levels.
TEST_F(CampaignLevelsTest, AnIslandOpensOnlyWhenItHasLevels) {
    writeLevels(6);
    struct Case {
        int island, passed;
        bool open;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, 6, true}, Case{1, 5, false}, Case{1, 6, false}, Case{2, 12, false},
                          Case{-1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.island) + " after " + std::to_string(c.passed));
        EXPECT_EQ(CampaignLevels::isIslandOpen(c.island, c.passed), c.open);
    }
}

TEST_F(CampaignLevelsTest, TheNextIslandStaysWithinItemsAndIslandsWithLevels) {
    struct Case {
        int levels, passed, items, island;
    };
    // With 36 levels all passed, 36 / 6 would be island 6, but the last one with levels is 5. With
    // 48 levels the six items impose the same limit. An empty catalogue gives 0.
    for (const Case& c : {Case{6, 0, 3, 0}, Case{6, 6, 3, 0}, Case{12, 6, 3, 1}, Case{36, 36, 6, 5}, Case{48, 36, 6, 5},
                          Case{18, 12, 3, 2}, Case{0, 0, 3, 0}}) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.passed) + " passed");
        writeLevels(c.levels);
        // Keeps singletons that served the previous case from answering for the newly written
        // catalogue.
        resetAllSingletons();
        EXPECT_EQ(CampaignLevels::nextIsland(c.passed, c.items), c.island);
    }
}

TEST_F(CampaignLevelsTest, LevelPositionsAreWholeNumbersFromMinusOneToFive) {
    struct Case {
        const char* text;
        int position;  // -2: refused
    };
    for (const Case& c : {Case{"-1", -1}, Case{"0", 0}, Case{"5", 5}, Case{"6", -2}, Case{"-2", -2}, Case{"", -2},
                          Case{"2x", -2}, Case{"1.5", -2}, Case{" 3", -2}, Case{"99999999999", -2}}) {
        SCOPED_TRACE(c.text);
        m_log.clear();
        const std::optional<int> position = CampaignLevels::levelPosition(c.text);
        // A refusal reads as -2, and so would an accepted "-2"; only the log check below tells the
        // two apart.
        EXPECT_EQ(position.value_or(-2), c.position);
        EXPECT_EQ(logged("level position"), c.position == -2);
    }
}

TEST_F(CampaignLevelsTest, ALevelLaunchesWhenUnlockedAndItsMapExists) {
    // Level 6 is in the catalogue but has no map, so with six passed it is unlocked and still
    // refused. A level equal to the passed count is open.
    writeLevels(7, 6);
    struct Case {
        int level, passed;
        bool launches;
        const char* line;
    };
    for (const Case& c : {Case{0, 0, true, ""}, Case{3, 3, true, ""}, Case{4, 3, false, "level 4 is locked"},
                          Case{6, 6, false, "level 6 has no map file"}, Case{-1, 0, false, "is locked"}}) {
        SCOPED_TRACE(c.level);
        m_log.clear();
        EXPECT_EQ(CampaignLevels::canLaunch(c.level, c.passed), c.launches);
        if (*c.line) {
            EXPECT_TRUE(logged(c.line));
        }
    }
}

}  // namespace
