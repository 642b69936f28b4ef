// The battle's deeds counted by the achievements: the first level of the game's own data played
// by the built-in player, every deed the battle reports counted on the way.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "AppTestSupport.h"
#include "app/BattleDriver.h"
#include "app/BattleLauncher.h"
#include "app/GameApplication.h"
#include "app/LaunchOptions.h"
#include "battle_ui/GameLayer.h"
#include "campaign/Achievements.h"
#include "campaign/CampaignNotices.h"
#include "storage/UserData.h"

namespace {

using app_test::AppTest;

// The campaign's notices, with every deed's amounts summed by event.
class CountingNotices : public CampaignNotices {
public:
    void achievement(const std::string& name, int count) override {
        counted[name] += count;
        CampaignNotices::achievement(name, count);
    }
    std::map<std::string, int> counted;
};

class AchievementsBattleTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots(LaunchOptions().resourceRoots());
        m_app.setFirstSceneMaker([] { return IntrusivePtr<engine::Scene>(BattleLauncher::open(0, kGameModeNormal)); });
        m_app.applicationDidFinishLaunching();
        BattleNotices::install(&m_notices);
        m_driver.start();
    }
    void TearDown() override {
        BattleNotices::install(nullptr);
        AppTest::TearDown();
    }

    GameApplication m_app;
    CountingNotices m_notices;
    BattleDriver m_driver{nullptr};
};

TEST_F(AchievementsBattleTest, EachStoredProgressIsTheSumOfItsEventsUpToItsTarget) {
    for (int frame = 0; frame < 2400; ++frame) engine::Director::getInstance().tick(1.f / 60);
    ASSERT_GT(GameLayer::getInstance()->getTowersBuilt(), 0);
    ASSERT_GT(m_notices.counted["kill_enemies"], 0);
    std::set<std::string> names;
    Achievements::shared().fetch(names);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const Achievements::Info info = Achievements::shared().info(name);
        const int counted = m_notices.counted[info.event];
        // At its target an achievement stops counting; the report that reaches it still adds in full.
        if (counted < info.value) EXPECT_EQ(info.progress, counted) << name;
        else EXPECT_GE(info.progress, info.value) << name;
        EXPECT_EQ(Singlton<UserData>::shared().get<int>(name, 0), info.progress) << name;
    }
}

}  // namespace
