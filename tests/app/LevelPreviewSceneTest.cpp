/*
 * Creates level preview scenes and checks their effects: the number of open image groups, the map
 * sprite and the summary line in the log. Files and log lines go through the AppTest fixture, so a
 * level exists only where a test writes its file.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/LevelPreviewScene.h"
#include "framework/ImageManager.h"

namespace {

using app_test::AppTest;

using LevelPreviewSceneTest = AppTest;

// The level's atlas goes into an image group of its own, which leaves with the scene.
TEST_F(LevelPreviewSceneTest, ImageGroupLivesAsLongAsTheScene) {
    // Counts are compared with this starting value, so groups that are already open do not matter.
    const size_t groups = ImageManager::shared().groupCount();
    {
        auto scene = LevelPreviewScene::create(2, kGameModeHard);
        ASSERT_TRUE(scene);
        EXPECT_EQ(ImageManager::shared().groupCount(), groups + 1);
        EXPECT_EQ(scene->getLevelIndex(), 2);
        EXPECT_EQ(scene->getGameMode(), kGameModeHard);
    }
    EXPECT_EQ(ImageManager::shared().groupCount(), groups);
}

TEST_F(LevelPreviewSceneTest, MissingAtlasAndLevelFileLeaveAnEmptyMap) {
    // No map file was written, yet creation succeeds: the sprite is null and the log names the
    // absent file.
    auto scene = LevelPreviewScene::create(0, kGameModeNormal);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getMapSprite(), nullptr);
    EXPECT_TRUE(logged("no level file ini/maps/map0.xml"));
}

TEST_F(LevelPreviewSceneTest, LevelFileIsSummedUpPerMode) {
    // The two modes differ in waves, 2 against 1, but share the three tower places.
    writeFile("ini/maps/map4.xml", "<map><waves><wave/><wave/></waves><waves_hard><wave/></waves_hard>"
                                   "<towerplaces><place/><place/><place/></towerplaces></map>");
    struct Case {
        GameMode mode;
        const char* line;
    };
    for (const Case& c : {Case{kGameModeNormal, "level 4 (normal): 2 waves, 3 tower places"},
                          Case{kGameModeHard, "level 4 (hard): 1 waves, 3 tower places"}}) {
        // Both rows load level 4, so the log is emptied to tie each line to its own mode.
        m_log.clear();
        ASSERT_TRUE(LevelPreviewScene::create(4, c.mode));
        EXPECT_TRUE(logged(c.line)) << c.line;
    }
}

}  // namespace
