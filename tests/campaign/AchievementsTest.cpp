/*
 * Feeds event reports to the achievements singleton and checks the progress, the completion notice
 * and the stored values. SetUp writes a small catalogue into the fresh resource root before a test
 * first asks for the singleton, so these entries are what it reads. Progress lives in the save
 * under the achievement's own name, which is why a name must be usable as a save key and why
 * clearing the save clears the progress.
 */
#include <set>

#include "campaign/Achievements.h"
#include "storage/ResetHooks.h"
#include "tests/campaign/CampaignFixture.h"

namespace campaign_test {
namespace {

class AchievementsTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        writeFile(Achievements::kPath, R"(<achievements>
            <achievement name="builder" event="build_tower" value="5" award="10" icon="builder.png" pos="10x20" desc="ach_builder"/>
            <achievement name="hunter" event="kill_enemies" value="100"/>
            <achievement name="spender" event="spend_gold" value="1000"/>
            <achievement name="never" event="build_tower" value="0"/>
            <achievement name="bad name" event="build_tower" value="5"/>
            <achievement name="a/b" event="build_tower" value="5"/>
            <achievement name="1st" event="build_tower" value="5"/>
        </achievements>)");
    }
    static int progress(const std::string& name) { return Achievements::shared().info(name).progress; }
};

TEST_F(AchievementsTest, ProgressGrowsToTheTargetAndThenIgnoresReports) {
    std::vector<std::string> completed;
    Achievements::shared().setCompletionListener([&](const std::string& name) { completed.push_back(name); });
    struct Step {
        const char* event;
        int amount;
        int builder;
        int spender;
    };
    // An unknown event changes nothing. The target of 5 is crossed from 3 to 6 without clamping,
    // and the last report leaves 6 because the achievement is already complete.
    const Step steps[] = {
        {"build_tower", 3, 3, 0}, {"spend_gold", 250, 3, 250}, {"build_towers", 1, 3, 250},
        {"build_tower", 3, 6, 250}, {"build_tower", 3, 6, 250},
    };
    for (const Step& step : steps) {
        Achievements::shared().process(step.event, step.amount);
        EXPECT_EQ(progress("builder"), step.builder) << step.event;
        EXPECT_EQ(progress("spender"), step.spender) << step.event;
        EXPECT_EQ(progress("never"), 0) << step.event;
    }
    // Two reports find the builder at or past its target, yet the listener hears of it once.
    EXPECT_EQ(completed, std::vector<std::string>{"builder"});
    EXPECT_EQ(data().get<int>("builder"), 6);
    const Achievements::Info builder = Achievements::shared().info("builder");
    EXPECT_EQ(builder.icon, "images/achievements/builder.png");
    EXPECT_EQ(builder.award, 10);
    EXPECT_FLOAT_EQ(builder.pos.y, 20);
    // An unknown name gives a record with a zero target instead of failing.
    EXPECT_EQ(Achievements::shared().info("nobody").value, 0);
}

TEST_F(AchievementsTest, NamesThatCannotBeSaveKeysAreLeftOutWithOneLineEach) {
    std::set<std::string> names;
    Achievements::shared().fetch(names);
    EXPECT_EQ(names, (std::set<std::string>{"builder", "hunter", "never", "spender"}));
    int lines = 0;
    // Each match adds one. The three refused names hold a space, hold a slash or start with a
    // digit.
    for (const std::string& line : m_log) lines += line.find("cannot be a save key") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

TEST_F(AchievementsTest, ProgressIsReadBackFromTheSaveAndForgottenOnReset) {
    // Written straight to the save, so the report of 2 must build on the stored 40 to reach 42.
    data().write("hunter", 40);
    Achievements::shared().process("kill_enemies", 2);
    EXPECT_EQ(progress("hunter"), 42);
    data().clear();
    EXPECT_EQ(progress("hunter"), 0);
}

}  // namespace
}  // namespace campaign_test
