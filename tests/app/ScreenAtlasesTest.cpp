// A battle started from the command line (`--level N`) shows no title screen, so the atlases the
// title loads for the map are never loaded by it: the map the battle leaves to, and the garage
// opened from there, bring their own.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/BattleLauncher.h"
#include "app/SceneRouting.h"
#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "gear/GearTypes.h"
#include "rewards/RewardTypes.h"
#include "tests/support/ScreenWindow.h"

namespace {

using app_test::AppTest;

class ScreenAtlasesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        xmlLoader::clearDocumentCache();
        Language::shared().set("en");
        bookRewardTypes();
        bookGearTypes();
        ASSERT_TRUE(m_window.open(1366, 768));
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        AppTest::TearDown();
    }

    // Runs the scene for half a second and draws it, as a player would see it.
    void show(engine::Scene* scene, const std::string& name) {
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(scene);
        for (int frame = 0; frame < 30; ++frame) director.tick(1.f / 60);
        m_window.picture(name, "BRAKMOOR_APP_SCREENS");
    }
    std::vector<std::string> missingPictures() const {
        std::vector<std::string> lines;
        for (const std::string& line : m_log)
            if (line.find("not created") != std::string::npos || line.find("not found") != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    engine::test::ScreenWindow m_window;
};

TEST_F(ScreenAtlasesTest, StartedAtALevelTheMapAndTheGarageFindTheirPictures) {
    ImageManager& images = ImageManager::shared();
    // The battle's own group, as the loading screen of `--level 0` fills it.
    images.push();
    for (const auto& [path, name] : BattleLauncher::atlases(0, BattleLauncher::countUnits(0, kGameModeNormal)))
        images.load_plist(path, name);
    // The battle leaves: the map is built while the battle still runs, then the battle's group goes.
    IntrusivePtr<engine::Scene> map = buildScene("map");
    ASSERT_TRUE(map);
    images.pop();
    show(map.get(), "map_after_level");
    EXPECT_TRUE(images.spriteFrame("uniticons::cannon.png")) << "the inventory's tower pictures";
    IntrusivePtr<engine::Scene> garage = buildScene("garage");
    ASSERT_TRUE(garage);
    show(garage.get(), "garage_after_level");
    EXPECT_EQ(missingPictures(), std::vector<std::string>{});
}

}  // namespace
