// Pictures of the nodes that draw more than one plain quad: flipped and nine-slice sprites,
// progress timers and particles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/ParticleSystemQuad.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/UIScrollView.h"
#include "tests/engine/ResourceTestSupport.h"
#include "tests/support/RenderTestSupport.h"

namespace engine {
namespace {

// textureOf() takes this packing and colourAt() returns it, so the constant of a texel can be
// compared directly with a probed pixel of the frame.
constexpr uint32_t RED = 0xff0000ff, GREEN = 0x00ff00ff, BLUE = 0x0000ffff, WHITE = 0xffffffff;

// A texture of the given pixels (RGBA as 0xRRGGBBAA, rows from the top), not premultiplied
// since every pixel is opaque.
IntrusivePtr<Texture2D> textureOf(int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> rgba;
    // Shifting by 24, 16, 8 and 0 takes out red, green, blue and alpha in that order on a machine
    // of either byte order: GREEN, 0x00ff00ff, becomes the bytes 0, 255, 0, 255. The list has to
    // hold width × height pixels.
    for (uint32_t p : pixels)
        for (int shift : {24, 16, 8, 0}) rgba.push_back(uint8_t(p >> shift));
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    texture->initWithPixels(std::move(rgba), width, height, true);
    return texture;
}

// Rounds each channel to off or full, so small blending and filtering differences do not matter:
// 127 counts as off, 128 as full. Alpha is not read but set to ff, which is why an undrawn pixel
// compares equal to 0x000000ff. Half-strength colours cannot be told apart this way.
uint32_t colourAt(const PixelImage& image, int x, int yFromBottom) {
    // Image rows run from the top but node positions from the bottom, so yFromBottom 0 is row
    // height - 1.
    const uint8_t* p = image.pixel(x, image.height - 1 - yFromBottom);
    auto bit = [](uint8_t c) { return c > 127 ? 1u : 0u; };
    return (bit(p[0]) ? 0xff000000u : 0) | (bit(p[1]) ? 0x00ff0000u : 0) | (bit(p[2]) ? 0x0000ff00u : 0) | 0xffu;
}

// Tests that loop over cases put a new scene into m_scene for each one, so nodes of an earlier
// case cannot show in a later frame.
class NodeDrawing : public test::RenderTest {
protected:
    void SetUp() override {
        // The base fixture comes first, before m_renderer is used. Opaque black is the colour the
        // tests expect wherever no node draws.
        RenderTest::SetUp();
        m_renderer.setClearColor(Color4F(0, 0, 0, 1));
        m_scene = Scene::create();
    }
    void TearDown() override {
        // Lets go of the scene, and of the nodes it alone holds, before the base fixture is torn
        // down.
        m_scene = nullptr;
        RenderTest::TearDown();
    }
    // A sprite of the texture stretched over the whole frame.
    IntrusivePtr<Sprite> fullFrameSprite(Texture2D* texture) {
        IntrusivePtr<Sprite> sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2::ZERO);
        // The scale is frame size over picture size, so a 2×2 texture gets WIDTH / 2 by HEIGHT /
        // 2. With the anchor at the bottom left and the position left alone, the picture fills the
        // frame exactly.
        sprite->setScale(WIDTH / sprite->getContentSize().width, HEIGHT / sprite->getContentSize().height);
        return sprite;
    }

    IntrusivePtr<Scene> m_scene;
};

TEST_F(NodeDrawing, FlippedSpritesMirrorTheirPicture) {
    // Top row red, green; bottom row blue, white.
    IntrusivePtr<Texture2D> texture = textureOf(2, 2, {RED, GREEN, BLUE, WHITE});
    struct Case {
        bool flipX, flipY;
        uint32_t topLeft, bottomRight;
    };
    // Flipping in x turns the rows into green, red over white, blue, so the two corners read GREEN
    // and BLUE; flipping in y swaps the rows and gives BLUE and GREEN. All four texels differ, so
    // two opposite corners are enough to tell the four states apart.
    const Case cases[] = {{false, false, RED, WHITE}, {true, false, GREEN, BLUE}, {false, true, BLUE, GREEN}, {true, true, WHITE, RED}};
    for (const Case& c : cases) {
        m_scene = Scene::create();
        IntrusivePtr<Sprite> sprite = fullFrameSprite(texture);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        m_scene->addChild(sprite);
        PixelImage frame = renderFrame(m_scene.get());
        EXPECT_EQ(colourAt(frame, 4, HEIGHT - 4), c.topLeft) << c.flipX << c.flipY;
        EXPECT_EQ(colourAt(frame, WIDTH - 4, 4), c.bottomRight) << c.flipX << c.flipY;
    }
}

// A sprite that stands still queues the quad of its last frame again; any change since must
// still show in the next frame, whichever way it was made. The sprite covers the frame.
TEST_F(NodeDrawing, ASpriteDrawnAgainShowsWhatChangedSinceItsLastFrame) {
    // Left pixel red, right pixel green.
    IntrusivePtr<Texture2D> texture = textureOf(2, 1, {RED, GREEN});
    IntrusivePtr<Texture2D> white = textureOf(1, 1, {WHITE});
    constexpr uint32_t BLACK = 0x000000ffu;
    struct Case {
        const char* name;
        Texture2D* texture;
        Rect region;
        // A lambda converts to this plain function pointer only if it captures nothing, so a
        // change has to work from the sprite alone and reaches the parent through getParent().
        void (*change)(Sprite&);
        uint32_t leftQuarter;
    };
    // The first two cases move the region from the red texel to the green one, and the flip brings
    // green to the left half. Moving by WIDTH puts the sprite's left edge on the frame's right
    // edge, leaving the black clear colour. In the last case nothing on the sprite itself changes,
    // only its parent's position.
    const Case cases[] = {
        {"frame region changed in place", texture.get(), Rect(0, 0, 1, 1),
         [](Sprite& s) { s.getSpriteFrame()->setRect(Rect(1, 0, 1, 1)); }, GREEN},
        {"another frame", texture.get(), Rect(0, 0, 1, 1), [](Sprite& s) { s.setTextureRect(Rect(1, 0, 1, 1)); }, GREEN},
        {"flipped", texture.get(), Rect(0, 0, 2, 1), [](Sprite& s) { s.setFlippedX(true); }, GREEN},
        {"tinted", white.get(), Rect(0, 0, 1, 1), [](Sprite& s) { s.setColor(Color3B(0, 0, 255)); }, BLUE},
        {"faded out", white.get(), Rect(0, 0, 1, 1), [](Sprite& s) { s.setOpacity(0); }, BLACK},
        {"moved away", white.get(), Rect(0, 0, 1, 1), [](Sprite& s) { s.setPositionX(WIDTH); }, BLACK},
        {"parent moved away", white.get(), Rect(0, 0, 1, 1), [](Sprite& s) { s.getParent()->setPositionX(WIDTH); }, BLACK},
    };
    for (const Case& c : cases) {
        m_scene = Scene::create();
        IntrusivePtr<Node> parent = Node::create();
        m_scene->addChild(parent);
        IntrusivePtr<Sprite> sprite = Sprite::createWithTexture(c.texture, c.region);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setScale(WIDTH / c.region.size.width, HEIGHT / c.region.size.height);
        parent->addChild(sprite);
        // This frame's picture is not looked at: it is drawn so that the sprite has a last quad to
        // reuse. Without it the change would come before the first draw and the test would prove
        // nothing.
        renderFrame(m_scene.get());
        c.change(*sprite);
        EXPECT_EQ(colourAt(renderFrame(m_scene.get()), WIDTH / 4, HEIGHT / 2), c.leftQuarter) << c.name;
    }
}

TEST_F(NodeDrawing, NineSliceKeepsTheBordersAndStretchesTheCentre) {
    // A white centre inside a one-pixel red border.
    std::vector<uint32_t> pixels(9, RED);
    // Rows of three: index 4 is row 1, column 1, the middle texel.
    pixels[4] = WHITE;
    IntrusivePtr<Texture2D> texture = textureOf(3, 3, pixels);
    for (bool nineSlice : {false, true}) {
        m_scene = Scene::create();
        IntrusivePtr<Sprite> sprite = fullFrameSprite(texture);
        // The centre is given in texels, from (1, 1) and one texel in size, which leaves a
        // one-texel border on each side.
        if (nineSlice) sprite->setCenterRect(Rect(1, 1, 1, 1));
        m_scene->addChild(sprite);
        PixelImage frame = renderFrame(m_scene.get());
        // Stretched, the border is a third of the frame; sliced, it stays one point wide.
        EXPECT_EQ(colourAt(frame, 6, HEIGHT / 2), nineSlice ? WHITE : RED);
        EXPECT_EQ(colourAt(frame, WIDTH / 2, HEIGHT - 6), nineSlice ? WHITE : RED);
        // The outermost column is red in both modes: slicing makes the border thin but must not
        // lose it.
        EXPECT_EQ(colourAt(frame, 0, HEIGHT / 2), RED);
        EXPECT_EQ(colourAt(frame, WIDTH / 2, HEIGHT / 2), WHITE);
    }
}

TEST_F(NodeDrawing, ProgressTimersShowTheirShare) {
    IntrusivePtr<Texture2D> texture = textureOf(1, 1, {WHITE});
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        float percentage;
        Vec2 midpoint, rate;
        bool reverse;
        // Which quarters are lit: left-bottom, right-bottom, left-top, right-top.
        bool lit[4];
    };
    // A bar at 50 ends in the middle, so the probes at 0.2 and 0.8 fall on different sides of its
    // edge. The bar from the middle at 20 covers only 0.4 to 0.6 and misses both. A radial sweep
    // starts at twelve o'clock and runs clockwise: 25 fills the right-top quarter, 75 leaves out
    // just left-top, and reversed 25 fills left-top.
    const Case cases[] = {
        {"bar from the left", ProgressTimer::Type::BAR, 50, {0, 0}, {1, 0}, false, {true, false, true, false}},
        {"bar reversed", ProgressTimer::Type::BAR, 50, {0, 0}, {1, 0}, true, {false, true, false, true}},
        {"bar upwards", ProgressTimer::Type::BAR, 50, {0, 0}, {0, 1}, false, {true, true, false, false}},
        {"bar from the middle", ProgressTimer::Type::BAR, 20, {0.5f, 0.5f}, {1, 0}, false, {false, false, false, false}},
        {"radial quarter", ProgressTimer::Type::RADIAL, 25, {0.5f, 0.5f}, {1, 1}, false, {false, false, false, true}},
        {"radial three quarters", ProgressTimer::Type::RADIAL, 75, {0.5f, 0.5f}, {1, 1}, false, {true, true, false, true}},
        {"radial reversed", ProgressTimer::Type::RADIAL, 25, {0.5f, 0.5f}, {1, 1}, true, {false, false, true, false}},
        {"radial full", ProgressTimer::Type::RADIAL, 100, {0.5f, 0.5f}, {1, 1}, false, {true, true, true, true}},
        {"radial empty", ProgressTimer::Type::RADIAL, 0, {0.5f, 0.5f}, {1, 1}, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        m_scene = Scene::create();
        IntrusivePtr<ProgressTimer> timer = ProgressTimer::create(fullFrameSprite(texture));
        timer->setAnchorPoint(Vec2::ZERO);
        // The picture is a single texel, so scaling the timer by the frame's size stretches it
        // over the whole frame.
        timer->setScale(WIDTH, HEIGHT);
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        m_scene->addChild(timer);
        PixelImage frame = renderFrame(m_scene.get());
        const Vec2 quarters[4] = {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
        for (int q = 0; q < 4; ++q) {
            uint32_t colour = colourAt(frame, int(quarters[q].x * WIDTH), int(quarters[q].y * HEIGHT));
            EXPECT_EQ(colour, c.lit[q] ? WHITE : 0x000000ffu) << c.name << " quarter " << q;
        }
        // An upper bound rather than an exact count, which also lets an empty timer draw nothing.
        EXPECT_LE(m_renderer.getDrawCalls(), 1u) << c.name << ": the triangles of a sweep batch";
    }
}

TEST_F(NodeDrawing, TexturesAndGlyphAtlasesUploadAgainInARecreatedContext) {
    IntrusivePtr<Texture2D> texture = textureOf(1, 1, {GREEN});
    m_scene->addChild(fullFrameSprite(texture));
    // The label brings in a glyph atlas, a second kind of texture that has to survive the new
    // context. The font must be installed at this path.
    IntrusivePtr<Label> label = Label::createWithTTF({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14}, "W");
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(WIDTH / 2.f, HEIGHT / 2.f);
    m_scene->addChild(label);
    // Textures get their GL name when first drawn, so this frame is needed for the assertion below
    // to find one.
    PixelImage before = renderFrame(m_scene.get());
    ASSERT_NE(texture->getName(), 0u);
    m_window.close();
    GLWindow::Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    ASSERT_TRUE(m_window.open(options));
    // Opening the window only provides a new context; the renderer has to be set up in it again
    // before the next frame.
    ASSERT_TRUE(m_renderer.initGL());
    EXPECT_EQ(texture->getName(), 0u) << "the old name died with its context";
    PixelImage after = renderFrame(m_scene.get());
    EXPECT_NE(texture->getName(), 0u);
    // Compares every byte rather than probing with colourAt(), so a missing glyph or a slightly
    // different colour is noticed too.
    EXPECT_EQ(before.rgba, after.rgba);
    Label::clearFontCaches();
}

TEST_F(NodeDrawing, ScrollBarShowsWhereTheContentIsScrolled) {
    struct Case {
        const char* name;
        bool enabled;
        float percent;  // 0 = top
        bool litTop, litBottom;
    };
    const Case cases[] = {{"at the top", true, 0, true, false}, {"at the bottom", true, 100, false, true},
                          {"switched off", false, 0, false, false}};
    for (const Case& c : cases) {
        m_scene = Scene::create();
        IntrusivePtr<ui::ScrollView> view = ui::ScrollView::create();
        view->setAnchorPoint(Vec2::ZERO);
        view->setContentSize(Size(WIDTH, HEIGHT));
        // Three frame heights of content in a view of one leave two heights to scroll through, so
        // 0 and 100 percent are far apart.
        view->setInnerContainerSize(Size(WIDTH, HEIGHT * 3));
        // With hiding switched off, the bar should show in a single frame without a scroll to
        // bring it up.
        view->setScrollBarAutoHideEnabled(false);
        view->setScrollBarEnabled(c.enabled);
        view->setScrollBarWidth(6);
        view->setScrollBarColor(Color3B(255, 255, 255));
        view->setScrollBarOpacity(255);
        view->jumpToPercentVertical(c.percent);
        m_scene->addChild(view);
        PixelImage frame = renderFrame(m_scene.get());
        // Both probes lie in the strip at the right edge, 8 pixels from the top and from the
        // bottom. Comparing with WHITE first turns each into a yes or no, so an unlit probe may
        // have whatever other colour.
        EXPECT_EQ(colourAt(frame, WIDTH - 6, HEIGHT - 8) == WHITE, c.litTop) << c.name;
        EXPECT_EQ(colourAt(frame, WIDTH - 6, 8) == WHITE, c.litBottom) << c.name;
        // The view has no content of its own, so white in the middle would mean a bar that is
        // misplaced or too wide.
        EXPECT_NE(colourAt(frame, WIDTH / 2, HEIGHT / 2), WHITE) << c.name;
    }
}

// Needs no fixture, since the outline is computed without drawing.
TEST(ProgressTimerOutline, RadialOutlineRunsClockwiseFromTwelveOClock) {
    IntrusivePtr<ProgressTimer> timer = ProgressTimer::create(Sprite::create());
    timer->setPercentage(50);
    std::vector<Vec2> outline = timer->getRadialOutline();
    // Points are fractions of the picture with y upwards. Half a turn starts at the centre, goes
    // to the top middle, passes both right corners and ends at the bottom middle; without the
    // corners the shape would cut across the picture.
    const std::vector<Vec2> expected{{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}};
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-5) << i;
    }
}

TEST_F(NodeDrawing, ParticlesDrawAdditivelyOverPremultipliedTextures) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from writing to each other's
    // picture.
    fs::path picture = fs::temp_directory_path() / ("brakmoor-spark-" + std::to_string(::getpid()) + ".png");
    std::vector<uint8_t> png = test::pngBytes(4, 4, 0xffffffffu);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the emitter reads the file.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    PropertyList::Dictionary settings{
        {"maxParticles", "5"}, {"particleLifespan", "2"}, {"startParticleSize", "10"},
        {"finishParticleSize", "10"}, {"startColorRed", "1"}, {"startColorAlpha", "1"}, {"finishColorRed", "1"},
        {"finishColorAlpha", "1"}, {"blendFuncSource", "770"}, {"blendFuncDestination", "1"},
        {"textureFileName", picture.string()}};
    IntrusivePtr<ParticleSystemQuad> emitter = ParticleSystemQuad::create();
    ASSERT_TRUE(emitter->initWithDictionary(settings, ""));
    fs::remove(picture);  // the texture is loaded by now
    emitter->setPosition(WIDTH / 2.f, HEIGHT / 2.f);
    // The emitter is stepped by hand for 1.5 seconds, less than the 2-second lifespan, so the
    // particles born so far are still alive.
    for (int i = 0; i < 3; ++i) emitter->update(0.5f);
    // With a single particle, the check for one draw call further down would show nothing about
    // batching.
    ASSERT_GE(emitter->getParticleCount(), 2u);
    m_scene->addChild(emitter);
    PixelImage frame = renderFrame(m_scene.get());
    EXPECT_EQ(colourAt(frame, WIDTH / 2, HEIGHT / 2), RED);
    EXPECT_EQ(colourAt(frame, 2, 2), 0x000000ffu);
    ASSERT_EQ(m_renderer.getDrawCalls(), 1u) << "all particles in one call";
    // The settings give 770 as source factor, yet ONE is expected: a premultiplied texture already
    // has alpha multiplied into its colour, and applying it again would darken the particles. This
    // reads batch 0, hence the assertion on the count before it.
    EXPECT_EQ(m_renderer.getLastBatches()[0].material.blend, (BlendFunc{blend::ONE, blend::ONE}));
    // The cache belongs to the shared Director and outlives this test, so the texture is dropped
    // here.
    Director::getInstance().getTextureCache()->removeAllTextures();
    fs::remove(picture);
}

}  // namespace
}  // namespace engine
