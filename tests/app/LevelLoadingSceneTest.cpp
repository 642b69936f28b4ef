#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "AppTestSupport.h"
#include "app/LevelLoadingScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/events/EventScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/loader/xmlLoader.h"
#include "storage/UserData.h"
#include "tests/support/ScreenWindow.h"

namespace {

using app_test::AppTest;

class LevelLoadingSceneTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        writeFile("ini/levelloadingscene.xml",
                  "<scene><paramcollection><advice0 value='h0'/><advice1 value='h1'/><advice2 value='h2'/>"
                  "<advice3 value='h3'/><advice4 value='h4'/><hintmax value='5'/><levelhint7 value='new7'/></paramcollection><children>"
                  "<node type='node' name='cloud'><children><node type='text' name='advice'/></children></node>"
                  "</children></scene>");
        EventScene::GetScene = [this](const std::string& name) -> IntrusivePtr<engine::Scene> {
            m_routed.push_back(name);
            return engine::Scene::create();
        };
    }
    void run(engine::Scene* scene, int frames) {
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(scene);
        for (int frame = 0; frame < frames; ++frame) director.tick(1.f / 60);
    }
    UserData& data() { return Singlton<UserData>::shared(); }

    std::vector<std::string> m_routed;
};

// A battle that cannot be built is not tried again on every frame: one line, and back to the map,
// with the screen's image group closed once.
TEST_F(LevelLoadingSceneTest, ABattleThatCannotBeBuiltReturnsToTheMapOnce) {
    const size_t groups = ImageManager::shared().groupCount();
    {
        IntrusivePtr<LevelLoadingScene> loading = LevelLoadingScene::create(3, kGameModeNormal);
        ASSERT_TRUE(loading);
        EXPECT_EQ(ImageManager::shared().groupCount(), groups + 1);
        run(loading.get(), 6 * 60);
    }
    int lines = 0;
    for (const std::string& line : m_log) lines += line.find("cannot start level 3") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(m_routed, std::vector<std::string>{"map"});
    engine::Director::getInstance().reset();
    EXPECT_EQ(ImageManager::shared().groupCount(), groups);
}

TEST_F(LevelLoadingSceneTest, TheHintRotatesWithTheStoredIndex) {
    data().write("level_loading_hint_index", 12);
    IntrusivePtr<LevelLoadingScene> loading = LevelLoadingScene::create(0, kGameModeNormal);
    auto* advice = dynamic_cast<engine::Label*>(loading->getChildByName("cloud")->getChildByName("advice"));
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->getString(), "h2");
    EXPECT_EQ(data().get<int>("level_loading_hint_index", 0), 13);
    EXPECT_EQ(data().level_getReplayCount(0, kGameModeNormal), 1);
}

// A level with a hint of its own shows it and leaves the rolling counter where it was; a level
// without one takes the rolling hint.
TEST_F(LevelLoadingSceneTest, ALevelWithItsOwnHintShowsIt) {
    struct Case {
        int level;
        const char* hint;
        int indexAfter;
    };
    for (const Case& expected : {Case{7, "new7", 3}, Case{6, "h3", 4}}) {
        data().write("level_loading_hint_index", 3);
        IntrusivePtr<LevelLoadingScene> loading = LevelLoadingScene::create(expected.level, kGameModeNormal);
        auto* advice = dynamic_cast<engine::Label*>(loading->getChildByName("cloud")->getChildByName("advice"));
        ASSERT_TRUE(advice);
        EXPECT_EQ(advice->getString(), expected.hint) << "level " << expected.level;
        EXPECT_EQ(data().get<int>("level_loading_hint_index", 0), expected.indexAfter) << "level " << expected.level;
    }
}

// With the game's own loading screen, no level of the first island rolls a hint that is some
// later level's own (the new creep or road that level brings), whatever the rolling counter.
TEST_F(LevelLoadingSceneTest, TheFirstIslandNeverRollsALaterLevelsOwnHint) {
    std::ifstream own(BRAKMOOR_DATA_DIR "/ini/levelloadingscene.xml", std::ios::binary);
    const std::string description((std::istreambuf_iterator<char>(own)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(description.empty());
    writeFile("ini/levelloadingscene.xml", description);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(description.c_str()));
    std::set<std::string> levelHints;
    for (pugi::xml_node param : doc.document_element().child("paramcollection").children())
        if (std::string(param.name()).starts_with("levelhint")) levelHints.insert(param.attribute("value").value());
    ASSERT_GE(levelHints.size(), 12u);
    for (int level = 0; level < 6; ++level) {
        for (int index = 0; index < 40; index += 3) {
            data().write("level_loading_hint_index", index);
            IntrusivePtr<LevelLoadingScene> loading = LevelLoadingScene::create(level, kGameModeNormal);
            auto* advice = dynamic_cast<engine::Label*>(loading->getChildByName("cloud")->getChildByName("advice"));
            ASSERT_TRUE(advice);
            EXPECT_FALSE(advice->getString().empty()) << "level " << level << ", index " << index;
            EXPECT_FALSE(levelHints.count(advice->getString())) << "level " << level << " rolled " << advice->getString();
        }
    }
}

TEST_F(LevelLoadingSceneTest, TheBarFillsOverTheMinimumTime) {
    IntrusivePtr<LevelLoadingScene> loading = LevelLoadingScene::create(0, kGameModeNormal);
    run(loading.get(), 150);
    EXPECT_NEAR(loading->getProgressBar()->getPercentage(), 50, 1);
    EXPECT_TRUE(m_routed.empty());
}

// The game's own loading screen drawn offscreen on the widest screen: along the progress bar's
// middle row (a quarter of the screen up) the bar shows, not the screen's dark background.
// With BRAKMOOR_APP_SCREENS=DIR set, the picture is written as DIR/loading.png.
TEST_F(LevelLoadingSceneTest, TheProgressBarIsDrawnOverTheBackground) {
    constexpr int kWidth = 1366, kHeight = 768;
    engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
    xmlLoader::clearDocumentCache();
    engine::test::ScreenWindow window;
    ASSERT_TRUE(window.open(kWidth, kHeight));
    IntrusivePtr<LevelLoadingScene> loading = LevelLoadingScene::create(0, kGameModeNormal);
    run(loading.get(), 150);
    const engine::PixelImage image = window.picture("loading", "BRAKMOOR_APP_SCREENS");
    ASSERT_EQ(image.width, kWidth);
    const uint8_t background[] = {0x2b, 0x1d, 0x14};
    int barPixels = 0;
    for (int x = kWidth / 2 - 200; x < kWidth / 2 + 200; ++x) {
        const uint8_t* pixel = image.pixel(x, kHeight - kHeight / 4);
        barPixels += std::abs(pixel[0] - background[0]) + std::abs(pixel[1] - background[1]) +
                         std::abs(pixel[2] - background[2]) > 24;
    }
    EXPECT_GT(barPixels, 300);
    engine::Director::getInstance().reset();
}

}  // namespace
