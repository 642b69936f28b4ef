// The engine demo's scene: its picture after a second of play against the golden capture,
// and its answers to clicks, the wheel and the back key.
#include "demo/DemoScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/render/ContextGLView.h"
#include "engine/scene/Director.h"
#include "engine/sprites/PictureRandom.h"
#include "engine/text/Label.h"
#include "tests/support/RenderTestSupport.h"

namespace engine {
namespace {

const Size DESIGN(1366, 768);

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        // The fire's particles must come out the same whatever ran before.
        PictureRandom::global().setSeed(PictureRandom::DEFAULT_SEED);
        Label::clearFontCaches();
        m_folder = std::filesystem::temp_directory_path() / ("brakmoor-demo-test-" + std::to_string(::getpid()));
        ASSERT_TRUE(m_assets.build(m_folder.string()));
    }
    void TearDown() override {
        Director::getInstance().reset();
        Director::getInstance().setOpenGLView(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    demo::DemoScene* start() {
        IntrusivePtr<demo::DemoScene> scene = demo::DemoScene::create(DESIGN, m_assets);
        Director::getInstance().runWithScene(scene);
        Director::getInstance().tick(1.f / 60);
        return scene.get();
    }
    static void play(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance().tick(1.f / 60);
    }

    std::filesystem::path m_folder;
    demo::DemoAssets m_assets;
};

TEST_F(DemoSceneTest, PictureAfterOneSecondMatchesTheGoldenCapture) {
    GLWindow window;
    GLWindow::Options options;
    options.width = int(DESIGN.width / 2);
    options.height = int(DESIGN.height / 2);
    options.resizable = false;
    options.vsync = false;
    ASSERT_TRUE(window.open(options));
    auto ownedView = std::make_unique<ContextGLView>();
    ContextGLView* view = ownedView.get();
    view->setFrameSize(window.getDrawableSize());
    view->setDesignResolutionSize(DESIGN.width, DESIGN.height, ResolutionPolicy::SHOW_ALL);
    Director::getInstance().setOpenGLView(std::move(ownedView));
    Renderer renderer;
    ASSERT_TRUE(renderer.initGL());
    renderer.setClearColor(Color4F(0, 0, 0, 1));

    // The fire integrates its particles in floats, which compilers round differently, so
    // its pixels are left out here; particle drawing has its own pixel test.
    start()->getFire()->setVisible(false);
    play(59);
    renderer.drawScene(Director::getInstance().getRunningScene(), *view);
    PixelImage frame = FrameCapture::readFrame(options.width, options.height);
    EXPECT_TRUE(test::matchesGolden(frame, "engine_demo", 16));
    // Background, panels, the atlas grid, labels, timers, menu, fire: a handful of batches.
    EXPECT_LE(renderer.getDrawCalls(), 40u);
}

TEST_F(DemoSceneTest, ClickingAMenuItemReportsIt) {
    demo::DemoScene* scene = start();
    // The first item sits at the top of the clipped menu.
    ui::ScrollView* menu = scene->getMenuView();
    Vec2 firstItem = menu->convertToWorldSpace(Vec2(menu->getContentSize().width / 2, menu->getContentSize().height - 32));
    InputInjector().tap(firstItem);
    EXPECT_EQ(scene->getStatusLabel()->getString(), "Menu item 1 clicked");
}

TEST_F(DemoSceneTest, WheelScrollsTheMenuWithinItsBounds) {
    demo::DemoScene* scene = start();
    ui::ScrollView* menu = scene->getMenuView();
    float top = menu->getInnerContainerPosition().y;
    InputInjector input;
    input.scroll(0, 3, Vec2(1200, 500));
    EXPECT_FLOAT_EQ(menu->getInnerContainerPosition().y, top + 90);
    input.scroll(0, 100, Vec2(1200, 500));
    EXPECT_FLOAT_EQ(menu->getInnerContainerPosition().y, 0) << "stops at the bottom of the list";
}

TEST_F(DemoSceneTest, BackKeyEndsTheDemo) {
    start();
    InputInjector().keyTap(KeyCode::BACK);
    EXPECT_TRUE(Director::getInstance().isEnded());
}

}  // namespace
}  // namespace engine
