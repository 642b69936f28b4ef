/*
 * Tests the renderer from its queue up to finished pictures. Quads and custom commands are queued
 * with a global z; render() puts them in order, joins neighbours of one material into draw calls
 * and empties the queue, leaving the batches to be read back. The first tests do this without a GL
 * context, followed by the plain functions that pack and build quads. The RendererGL tests then
 * draw scenes offscreen and probe the pixels; what they queue on m_renderer before renderFrame()
 * becomes part of that same frame.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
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
    // Sorted by z, and by queue order where z is equal, the commands run as b, e (-1), a, d (0), f
    // (0.5), c (2).
    Renderer renderer;
    std::string order;
    const std::pair<float, char> commands[] = {{0, 'a'}, {-1, 'b'}, {2, 'c'}, {0, 'd'}, {-1, 'e'}, {0.5f, 'f'}};
    // The name is copied through an initialiser because C++17 does not let a lambda capture a
    // structured binding directly. The order string is captured by reference, so it has to outlive
    // render().
    for (auto [z, name] : commands) renderer.addCustomCommand(z, [&order, name = name] { order += name; });
    renderer.render();
    EXPECT_EQ(order, "beadfc");
    renderer.render();
    EXPECT_EQ(order, "beadfc") << "render() empties the queue";
}

// One queue and the textures of the draw calls it should end in. Custom commands leave no entry of
// their own in the expected list; they show only by splitting a run.
struct BatchCase {
    const char* name;
    // Each queued quad: texture (0 = a custom command instead) and global z.
    std::vector<std::pair<uint32_t, float>> queue;
    std::vector<uint32_t> expectedDrawTextures;
};

TEST(RendererQueue, BatchesRunsOfOneMaterialIntoOneDrawCall) {
    // In the regrouping case the quad of texture 2 has the higher z and goes last, so the two
    // quads of texture 1 become neighbours and share a call.
    const BatchCase cases[] = {
        {"one atlas", {{1, 0}, {1, 0}, {1, 0}}, {1}},
        {"texture change breaks the run", {{1, 0}, {2, 0}, {1, 0}}, {1, 2, 1}},
        {"custom command breaks the run", {{1, 0}, {0, 0}, {1, 0}}, {1, 1}},
        {"global z regroups quads", {{1, 0}, {2, 1}, {1, 0}}, {1, 2}},
        {"negative z first", {{1, 0}, {2, -1}}, {2, 1}},
    };
    for (const BatchCase& c : cases) {
        // A new renderer for each case, so no queue or batch list carries over.
        Renderer renderer;
        Quad quad;
        for (auto [texture, z] : c.queue) {
            if (texture == 0)
                renderer.addCustomCommand(z, nullptr);
            else
                renderer.addQuads(z, {texture, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, &quad, 1);
        }
        // There is no GL context here, but render() still works out the batches, which is what
        // this test reads.
        renderer.render();
        std::vector<uint32_t> drawn;
        for (const Renderer::Batch& batch : renderer.getLastBatches()) drawn.push_back(batch.material.texture);
        EXPECT_EQ(drawn, c.expectedDrawTextures) << c.name;
    }
}

// All three quads use texture 1. The first two differ only in blend and the last two only in
// program, so three calls are reached only if both are compared.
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
    // Ten quads more than one call holds, all of one material, so nothing but the size limit can
    // split them.
    std::vector<Quad> quads(Renderer::MAX_QUADS_PER_DRAW + 10);
    renderer.addQuads(0, {1, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, quads.data(), quads.size());
    renderer.render();
    // Asserted rather than expected, because the next line reads the second batch.
    ASSERT_EQ(renderer.getDrawCalls(), 2u);
    EXPECT_EQ(renderer.getLastBatches()[1].quads, 10u);
}

TEST(RendererQueue, DrawCallsCoverTheFrameInOrderWithoutGaps) {
    // Reordered by z and broken by a custom command, the draw calls still read one range each
    // of the frame's single upload, one after another.
    Renderer renderer;
    std::vector<Quad> quads(5);
    renderer.addQuads(1, {1, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, quads.data(), 2);
    renderer.addQuads(0, {2, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, quads.data(), 1);
    renderer.addCustomCommand(1, nullptr);
    renderer.addQuads(1, {1, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, quads.data(), 2);
    renderer.render();
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const Renderer::Batch& batch : renderer.getLastBatches()) ranges.emplace_back(batch.first, batch.quads);
    // The single quad at z 0 was queued second but is drawn first, as range {0, 1}. Each range
    // starts where the one before ends: 0, then 0 + 1 = 1, then 1 + 2 = 3, making up all five
    // quads.
    const std::vector<std::pair<size_t, size_t>> expected{{0, 1}, {1, 2}, {3, 2}};
    EXPECT_EQ(ranges, expected);
}

// --- the vertex ---------------------------------------------------------------------------

TEST(QuadVertexFormat, TextureCoordinatesFillSixteenBits) {
    // A coordinate is scaled by 65535 and rounded: 0.5 gives 32767.5, packed as 32768, and 1/2048
    // gives 31.9995, packed as 32. Values outside 0 to 1 are clamped to the ends. NaN has to come
    // out as 0, since converting it straight to an integer is undefined in C++.
    const struct {
        float coordinate;
        uint16_t packed;
    } cases[] = {{0, 0},         {1, 65535},   {0.5f, 32768}, {1 / 2048.f, 32}, {2047 / 2048.f, 65503},
                 {-0.25f, 0},    {1.5f, 65535}, {std::nanf(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(packTexCoord(c.coordinate), c.packed) << c.coordinate;
}

TEST(QuadVertexFormat, QuadCornersCarryPackedCoordinatesAndColour) {
    // Texture v grows downwards while the quad's y grows upwards. The bottom-left corner therefore
    // takes v = (30 + 10) / 100 = 0.4 and the top-right v = 30 / 100 = 0.3; u runs from 0.1 to
    // 0.3.
    QuadUV uv = quadUV(Rect(10, 30, 20, 10), Size(100, 100), false);
    Quad quad = makeQuad(AffineTransform::IDENTITY, Rect(0, 0, 20, 10), uv, Color4B(1, 2, 3, 4));
    EXPECT_EQ(quad.bl.u, packTexCoord(0.1f));
    EXPECT_EQ(quad.bl.v, packTexCoord(0.4f));
    EXPECT_EQ(quad.tr.u, packTexCoord(0.3f));
    EXPECT_EQ(quad.tr.v, packTexCoord(0.3f));
    EXPECT_EQ(quad.tr.x, 20);
    EXPECT_EQ(quad.tr.y, 10);
    EXPECT_EQ(quad.tr.color, Color4B(1, 2, 3, 4));
}

// --- quad building -----------------------------------------------------------------------

TEST(QuadBuilding, ColourIsPremultipliedOnlyForPremultipliedTextures) {
    // Each channel is multiplied by 128/255: 200 becomes 100.4 and 100 becomes 50.2, cut to 100
    // and 50. Opacity goes into alpha unchanged in both cases.
    EXPECT_EQ(quadColor(Color3B(200, 100, 0), 128, true), Color4B(100, 50, 0, 128));
    EXPECT_EQ(quadColor(Color3B(200, 100, 0), 128, false), Color4B(200, 100, 0, 128));
}

TEST(QuadBuilding, RotatedRegionTurnsTheCorners) {
    // A 20×10 picture stored turned in a 100×100 texture covers 10×20 pixels at (10, 30).
    QuadUV upright = quadUV(Rect(10, 30, 20, 10), Size(100, 100), false);
    // The rectangle keeps the size of the upright picture, 20×10; the flag alone says that width
    // and height trade places in the texture.
    QuadUV rotated = quadUV(Rect(10, 30, 20, 10), Size(100, 100), true);
    EXPECT_EQ(upright.bl, Vec2(0.1f, 0.4f));
    EXPECT_EQ(upright.tr, Vec2(0.3f, 0.3f));
    // The picture's bottom-left corner is the stored region's top-left, its top-right the
    // stored bottom-right.
    EXPECT_EQ(rotated.bl, Vec2(0.1f, 0.3f));
    // Along the picture's bottom edge from left to right, u stays at 0.1 and v goes from 0.3 to
    // 0.5: that edge lies on the left side of the stored region.
    EXPECT_EQ(rotated.br, Vec2(0.1f, 0.5f));
    EXPECT_EQ(rotated.tl, Vec2(0.2f, 0.3f));
    EXPECT_EQ(rotated.tr, Vec2(0.2f, 0.5f));
}

// --- programs ----------------------------------------------------------------------------

TEST(GLProgramFiles, MissingFilesGiveNull) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be taken out again before the test
    // returns.
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(GLProgram::createWithFilenames("/no/such.vsh", "/no/such.fsh"));
    setLogSink(nullptr);
    // Both files are missing, but the failure is to be reported once, not once per file.
    EXPECT_EQ(lines.size(), 1u);
}

// --- drawing through GL offscreen --------------------------------------------------------

using RendererGL = test::RenderTest;

// Points at the RGBA bytes inside the image, so the image has to live as long as the pointer is
// used.
const uint8_t* centre(const PixelImage& image) { return image.pixel(image.width / 2, image.height / 2); }

TEST_F(RendererGL, FillsWithColourAndOpacityOverTheClearColour) {
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> layer = LayerColor::create(Color4B(255, 0, 0, 128), WIDTH, HEIGHT);
    scene->addChild(layer);
    m_renderer.setClearColor(Color4F(0, 0, 1, 1));
    PixelImage frame = renderFrame(scene.get());
    const uint8_t* p = centre(frame);
    // Opacity 128 mixes 128/255 of the red with 127/255 of the blue behind it. The tolerance of 2
    // leaves room for rounding in the blend.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[1], 0, 2);
    EXPECT_NEAR(p[2], 127, 2);
    EXPECT_EQ(m_renderer.getDrawCalls(), 1u);
}

TEST_F(RendererGL, EveryDrawCallOfTheFrameReadsItsOwnQuadsFromOneUpload) {
    // A full run of one draw call of hidden quads, then three calls over textures of their
    // own: the last ones lie past the first 65,536 vertices of the upload.
    std::vector<Quad> hidden(Renderer::MAX_QUADS_PER_DRAW);
    // Queued straight on the renderer before the scene is drawn, at the same z as the sprites, so
    // these quads come first in the frame's upload and push the strips behind them.
    m_renderer.addQuads(0, {0, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, hidden.data(), hidden.size());
    IntrusivePtr<Scene> scene = Scene::create();
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    std::vector<IntrusivePtr<Texture2D>> textures;
    for (int i = 0; i < 3; ++i) {
        const Color4B& c = colours[i];
        // Each strip gets a texture of its own so that no two can share a draw call.
        textures.push_back(make_intrusive<Texture2D>());
        ASSERT_TRUE(textures.back()->initWithPixels({c.r, c.g, c.b, c.a}, 1, 1, true));
        IntrusivePtr<Sprite> strip = Sprite::createWithTexture(textures.back().get());
        strip->setAnchorPoint(Vec2::ZERO);
        strip->setPosition(float(i * WIDTH / 3), 0);
        strip->setScale(float(WIDTH / 3), HEIGHT);
        scene->addChild(strip);
    }
    m_renderer.setClearColor(Color4F(0, 0, 0, 1));
    PixelImage frame = renderFrame(scene.get());
    // One call for the hidden quads and one for each strip.
    EXPECT_EQ(m_renderer.getDrawCalls(), 4u);
    EXPECT_EQ(m_renderer.getVertexUploads(), 1u);
    for (int i = 0; i < 3; ++i) {
        // Probes the middle of each strip. A call that read from the wrong place in the upload
        // would leave its strip missing or in another's place.
        const uint8_t* p = frame.pixel(i * WIDTH / 3 + WIDTH / 6, HEIGHT / 2);
        EXPECT_EQ(Color4B(p[0], p[1], p[2], 255), colours[i]) << "strip " << i;
    }
}

// A sprite of a one-pixel texture of that colour, covering the rectangle.
IntrusivePtr<Sprite> plainSprite(Texture2D* texture, const Rect& rect) {
    IntrusivePtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(rect.origin);
    // The texture is one texel in size, so the scale is simply the wanted size in points.
    sprite->setScale(rect.size.width, rect.size.height);
    return sprite;
}

TEST_F(RendererGL, PicturesMovedIntoAnEarlierCallDrawAsQueued) {
    // Red, green, red side by side, then green over the second red: the second red joins the
    // first red's call, and the green above it still covers it.
    IntrusivePtr<Texture2D> red = make_intrusive<Texture2D>(), green = make_intrusive<Texture2D>();
    ASSERT_TRUE(red->initWithPixels({255, 0, 0, 255}, 1, 1, true));
    ASSERT_TRUE(green->initWithPixels({0, 255, 0, 255}, 1, 1, true));
    IntrusivePtr<Scene> scene = Scene::create();
    scene->addChild(plainSprite(red.get(), Rect(0, 0, 20, HEIGHT)));
    scene->addChild(plainSprite(green.get(), Rect(22, 0, 20, HEIGHT)));
    // The red covers x 44 to 64 and the first green ends at 42, so drawing this red before that
    // green changes no pixel. The small green lies inside this red and has to stay after it.
    scene->addChild(plainSprite(red.get(), Rect(44, 0, 20, HEIGHT)));
    scene->addChild(plainSprite(green.get(), Rect(50, 10, 8, 8)));
    m_renderer.setClearColor(Color4F(0, 0, 0, 1));
    PixelImage frame = renderFrame(scene.get());
    // One call for both reds, then one for both greens.
    EXPECT_EQ(m_renderer.getDrawCalls(), 2u);
    // Probe rows count from the top, unlike node positions: HEIGHT - 14 is row 13 from the bottom,
    // inside the small green's 10 to 18. The probe at x 21 falls in the gap between the first two
    // strips and must still show the clear colour.
    const struct {
        int x, y;
        Color4B colour;
    } probes[] = {{10, 30, {255, 0, 0, 255}}, {32, 30, {0, 255, 0, 255}}, {60, 30, {255, 0, 0, 255}},
                  {54, HEIGHT - 14, {0, 255, 0, 255}}, {21, 30, {0, 0, 0, 255}}};
    for (const auto& probe : probes) {
        const uint8_t* p = frame.pixel(probe.x, probe.y);
        EXPECT_EQ(Color4B(p[0], p[1], p[2], 255), probe.colour) << probe.x << "," << probe.y;
    }
}

TEST_F(RendererGL, LayerPausedByItsExitNotificationIsStillDrawn) {
    // A modal push gives the layers below the exit notification: they stop, but stay visible.
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> below = LayerColor::create(Color4B(0, 255, 0, 255), WIDTH, HEIGHT);
    scene->addChild(below);
    scene->onEnter();
    // Called directly on the layer, which stops it but leaves it a child of the running scene.
    below->onExit();
    // Makes sure the layer has really stopped; otherwise the picture would say nothing about
    // paused layers.
    ASSERT_FALSE(below->isRunning());
    m_renderer.setClearColor(Color4F(0, 0, 0, 1));
    EXPECT_EQ(centre(renderFrame(scene.get()))[1], 255);
    scene->onExit();
}

TEST_F(RendererGL, ScissorCommandsClipInDesignPoints) {
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<LayerColor> layer = LayerColor::create(Color4B::WHITE, WIDTH, HEIGHT);
    scene->addChild(layer);
    // Has the same z as the layer but is queued before it, so the scissor is on by the time the
    // layer's quad is drawn.
    m_renderer.addCustomCommand(0, [this] {
        m_view.setScissorInPoints(0, 0, WIDTH / 2.f, HEIGHT);
        m_view.setScissorEnabled(true);
    });
    PixelImage frame = [&] {
        m_renderer.setClearColor(Color4F(0, 0, 0, 1));
        return renderFrame(scene.get());
    }();
    // The command leaves the scissor on, so it is switched off here, after the frame has been
    // read.
    m_view.setScissorEnabled(false);
    EXPECT_EQ(frame.pixel(WIDTH / 4, HEIGHT / 2)[0], 255);
    EXPECT_EQ(frame.pixel(WIDTH * 3 / 4, HEIGHT / 2)[0], 0);
}

// Red counts 0.299 towards luminance, so full red turns into 255 × 0.299 = 76 in each of the three
// channels.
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

// Compiling needs a context, hence the fixture. Only the vertex source is broken, and the failure
// should give null and a single log line.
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
    // A new context is open, but nothing has been built in it yet; the renderer must notice this
    // by itself and not go on reporting ready.
    EXPECT_FALSE(m_renderer.isGLReady());
    ASSERT_TRUE(m_renderer.initGL());
    // The event is sent from within initGL(): the count is checked before another frame is drawn.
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
    // Makes the position refer to the anchor, here the centre, so the square turns about (32, 24)
    // instead of its corner.
    square->setIgnoreAnchorPointForPosition(false);
    square->setAnchorPoint(Vec2(0.5f, 0.5f));
    square->setPosition(32, 24);
    square->setRotation(30);
    scene->addChild(square);
    IntrusivePtr<LayerColor> veil = LayerColor::create(Color4B(0, 255, 0, 100), 30, 12);
    // The veil covers y 30 to 42, and the turned square reaches up to about 24 + 13.7 = 37.7, so
    // the two overlap. The golden picture thus covers blending and z order as well as slanted
    // edges.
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
    // The rectangle and the original size are those of the upright picture, 2×1, although the
    // texture is 1×2; the true marks the region as rotated.
    IntrusivePtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture.get(), Rect(0, 0, 2, 1), true, Vec2::ZERO, Size(2, 1));
    IntrusivePtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame.get());
    sprite->setAnchorPoint(Vec2::ZERO);
    // Upright, the sprite is two points wide and one high, so these factors make it fill the
    // frame.
    sprite->setScale(WIDTH / 2.f, HEIGHT);
    IntrusivePtr<Scene> scene = Scene::create();
    scene->addChild(sprite);
    PixelImage image = renderFrame(scene.get());
    // The probes are close to the left and right edges, away from the seam where filtering may mix
    // the colours. If the frame were drawn as stored, the red and green would lie above each other
    // instead.
    EXPECT_GT(image.pixel(WIDTH / 8, HEIGHT / 2)[0], 200);
    EXPECT_GT(image.pixel(WIDTH * 7 / 8, HEIGHT / 2)[1], 200);
    EXPECT_NE(texture->getName(), 0u) << "uploaded at first draw";
}

}  // namespace
}  // namespace engine
