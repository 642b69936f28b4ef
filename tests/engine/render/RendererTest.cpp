#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/support/RenderTestSupport.h"

namespace engine {
namespace {

// --- the queue without GL: order and batching -------------------------------------------

TEST(RendererQueue, CustomCommandsRunByGlobalZThenQueueOrder) {
    Renderer renderer;
    std::string order;
    const std::pair<float, char> commands[] = {{0, 'a'}, {-1, 'b'}, {2, 'c'}, {0, 'd'}, {-1, 'e'}, {0.5f, 'f'}};
    for (auto [z, name] : commands) renderer.addCustomCommand(z, [&order, name = name] { order += name; });
    renderer.render();
    EXPECT_EQ(order, "beadfc");
    renderer.render();
    EXPECT_EQ(order, "beadfc") << "render() empties the queue";
}

struct BatchCase {
    const char* name;
    // Each queued quad: texture (0 = a custom command instead) and global z.
    std::vector<std::pair<uint32_t, float>> queue;
    std::vector<uint32_t> expectedDrawTextures;
};

TEST(RendererQueue, BatchesRunsOfOneMaterialIntoOneDrawCall) {
    const BatchCase cases[] = {
        {"one atlas", {{1, 0}, {1, 0}, {1, 0}}, {1}},
        {"texture change breaks the run", {{1, 0}, {2, 0}, {1, 0}}, {1, 2, 1}},
        {"custom command breaks the run", {{1, 0}, {0, 0}, {1, 0}}, {1, 1}},
        {"global z regroups quads", {{1, 0}, {2, 1}, {1, 0}}, {1, 2}},
        {"negative z first", {{1, 0}, {2, -1}}, {2, 1}},
    };
    for (const BatchCase& c : cases) {
        Renderer renderer;
        Quad quad;
        for (auto [texture, z] : c.queue) {
            if (texture == 0)
                renderer.addCustomCommand(z, nullptr);
            else
                renderer.addQuads(z, {texture, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, &quad, 1);
        }
        renderer.render();
        std::vector<uint32_t> drawn;
        for (const Renderer::Batch& batch : renderer.getLastBatches()) drawn.push_back(batch.material.texture);
        EXPECT_EQ(drawn, c.expectedDrawTextures) << c.name;
    }
}

TEST(RendererQueue, BlendAndProgramAreBatchKeysToo) {
    Renderer renderer;
    Quad quad;
    GLProgram* gray = GLProgramCache::getInstance().getGLProgram(GLProgram::POSITION_GRAYSCALE);
    renderer.addQuads(0, {1, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, &quad, 1);
    renderer.addQuads(0, {1, BlendFunc::ADDITIVE, nullptr}, &quad, 1);
    renderer.addQuads(0, {1, BlendFunc::ADDITIVE, gray}, &quad, 1);
    renderer.render();
    EXPECT_EQ(renderer.getDrawCalls(), 3u);
}

TEST(RendererQueue, SplitsRunsLongerThanOneDrawCallHolds) {
    Renderer renderer;
    std::vector<Quad> quads(Renderer::MAX_QUADS_PER_DRAW + 10);
    renderer.addQuads(0, {1, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, quads.data(), quads.size());
    renderer.render();
    ASSERT_EQ(renderer.getDrawCalls(), 2u);
    EXPECT_EQ(renderer.getLastBatches()[1].quads, 10u);
}

// --- quad building -----------------------------------------------------------------------

TEST(QuadBuilding, ColourIsPremultipliedOnlyForPremultipliedTextures) {
    EXPECT_EQ(quadColor(Color3B(200, 100, 0), 128, true), Color4B(100, 50, 0, 128));
    EXPECT_EQ(quadColor(Color3B(200, 100, 0), 128, false), Color4B(200, 100, 0, 128));
}

TEST(QuadBuilding, RotatedRegionTurnsTheCorners) {
    // A 20×10 picture stored turned in a 100×100 texture covers 10×20 pixels at (10, 30).
    QuadUV upright = quadUV(Rect(10, 30, 20, 10), Size(100, 100), false);
    QuadUV rotated = quadUV(Rect(10, 30, 20, 10), Size(100, 100), true);
    EXPECT_EQ(upright.bl, Vec2(0.1f, 0.4f));
    EXPECT_EQ(upright.tr, Vec2(0.3f, 0.3f));
    // The picture's bottom-left corner is the stored region's top-left, its top-right the
    // stored bottom-right.
    EXPECT_EQ(rotated.bl, Vec2(0.1f, 0.3f));
    EXPECT_EQ(rotated.br, Vec2(0.1f, 0.5f));
    EXPECT_EQ(rotated.tl, Vec2(0.2f, 0.3f));
    EXPECT_EQ(rotated.tr, Vec2(0.2f, 0.5f));
}

// --- programs ----------------------------------------------------------------------------

TEST(GLProgramFiles, MissingFilesGiveNull) {
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(GLProgram::createWithFilenames("/no/such.vsh", "/no/such.fsh"));
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

// --- drawing through GL offscreen --------------------------------------------------------

using RendererGL = test::RenderTest;

const uint8_t* centre(const PixelImage& image) { return image.pixel(image.width / 2, image.height / 2); }

TEST_F(RendererGL, FillsWithColourAndOpacityOverTheClearColour) {
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> layer = LayerColor::create(Color4B(255, 0, 0, 128), WIDTH, HEIGHT);
    scene->addChild(layer);
    m_renderer.setClearColor(Color4F(0, 0, 1, 1));
    PixelImage frame = renderFrame(scene.get());
    const uint8_t* p = centre(frame);
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[1], 0, 2);
    EXPECT_NEAR(p[2], 127, 2);
    EXPECT_EQ(m_renderer.getDrawCalls(), 1u);
}

TEST_F(RendererGL, LayerPausedByItsExitNotificationIsStillDrawn) {
    // A modal push gives the layers below the exit notification: they stop, but stay visible.
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> below = LayerColor::create(Color4B(0, 255, 0, 255), WIDTH, HEIGHT);
    scene->addChild(below);
    scene->onEnter();
    below->onExit();
    ASSERT_FALSE(below->isRunning());
    m_renderer.setClearColor(Color4F(0, 0, 0, 1));
    EXPECT_EQ(centre(renderFrame(scene.get()))[1], 255);
    scene->onExit();
}

TEST_F(RendererGL, ScissorCommandsClipInDesignPoints) {
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> layer = LayerColor::create(Color4B::WHITE, WIDTH, HEIGHT);
    scene->addChild(layer);
    m_renderer.addCustomCommand(0, [this] {
        m_view.setScissorInPoints(0, 0, WIDTH / 2.f, HEIGHT);
        m_view.setScissorEnabled(true);
    });
    PixelImage frame = [&] {
        m_renderer.setClearColor(Color4F(0, 0, 0, 1));
        return renderFrame(scene.get());
    }();
    m_view.setScissorEnabled(false);
    EXPECT_EQ(frame.pixel(WIDTH / 4, HEIGHT / 2)[0], 255);
    EXPECT_EQ(frame.pixel(WIDTH * 3 / 4, HEIGHT / 2)[0], 0);
}

TEST_F(RendererGL, GrayscaleProgramDrawsLuminance) {
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> layer = LayerColor::create(Color4B(255, 0, 0, 255), WIDTH, HEIGHT);
    layer->setGLProgram(GLProgramCache::getInstance().getGLProgram(GLProgram::POSITION_GRAYSCALE));
    scene->addChild(layer);
    PixelImage frame = renderFrame(scene.get());
    const uint8_t* p = centre(frame);
    EXPECT_NEAR(p[0], 76, 2);
    EXPECT_NEAR(p[1], 76, 2);
    EXPECT_NEAR(p[2], 76, 2);
}

TEST_F(RendererGL, ProgramThatDoesNotCompileGivesNull) {
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(GLProgram::createWithSources("void main() { oops }", "void main() {}"));
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(RendererGL, RebuildingAfterContextLossSendsTheRecreatedEvent) {
    int heard = 0;
    Director::getInstance().getEventDispatcher()->addCustomEventListener(Renderer::EVENT_RENDERER_RECREATED,
                                                                         [&heard](EventCustom*) { ++heard; });
    EXPECT_EQ(heard, 0) << "the first initialisation is not a recreation";
    m_window.close();
    GLWindow::Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    ASSERT_TRUE(m_window.open(options));
    EXPECT_FALSE(m_renderer.isGLReady());
    ASSERT_TRUE(m_renderer.initGL());
    EXPECT_EQ(heard, 1);
    IntrusivePtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B::WHITE, WIDTH, HEIGHT));
    PixelImage frame = renderFrame(scene.get());
    EXPECT_EQ(centre(frame)[1], 255) << "programs relink in the new context";
}

TEST_F(RendererGL, SmallSceneMatchesGoldenPicture) {
    IntrusivePtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 40, 60, 255), WIDTH, HEIGHT));
    IntrusivePtr<LayerColor> square = LayerColor::create(Color4B(255, 200, 0, 255), 20, 20);
    square->setPosition(22, 14);
    square->setIgnoreAnchorPointForPosition(false);
    square->setAnchorPoint(Vec2(0.5f, 0.5f));
    square->setPosition(32, 24);
    square->setRotation(30);
    scene->addChild(square);
    IntrusivePtr<LayerColor> veil = LayerColor::create(Color4B(0, 255, 0, 100), 30, 12);
    veil->setPosition(4, 30);
    scene->addChild(veil, 1);
    EXPECT_TRUE(test::matchesGolden(renderFrame(scene.get()), "render_small_scene"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RendererGL, SpriteOfRotatedAtlasFrameShowsUpright) {
    // A 2×1 picture (red left, green right) stored turned a quarter clockwise in a 1×2
    // texture: red at the top row, green below.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    ASSERT_TRUE(texture->initWithPixels(pixels, 1, 2, true));
    IntrusivePtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture.get(), Rect(0, 0, 2, 1), true, Vec2::ZERO, Size(2, 1));
    IntrusivePtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame.get());
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setScale(WIDTH / 2.f, HEIGHT);
    IntrusivePtr<Scene> scene = Scene::create();
    scene->addChild(sprite);
    PixelImage image = renderFrame(scene.get());
    EXPECT_GT(image.pixel(WIDTH / 8, HEIGHT / 2)[0], 200);
    EXPECT_GT(image.pixel(WIDTH * 7 / 8, HEIGHT / 2)[1], 200);
    EXPECT_NE(texture->getName(), 0u) << "uploaded at first draw";
}

}  // namespace
}  // namespace engine
