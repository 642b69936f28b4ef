/*
 * Renders labels into an off-screen frame and checks the pixels, the number of draw calls and the
 * number of glyph atlases. Each test puts labels into the fixture's scene, calls renderFrame and
 * measures the box of lit pixels in one colour channel, so text and effects can be told apart by
 * colour. The font caches are shared by all labels and are therefore emptied before and after each
 * test, which lets the atlas counts start from zero. Labels are placed from the bottom, while
 * image rows count from the top, hence the HEIGHT conversions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "tests/engine/ResourceTestSupport.h"
#include "tests/support/RenderTestSupport.h"

namespace engine {
namespace {

const std::string SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The bounding box of pixels where the channel is above the threshold; empty when none is.
struct Ink {
    // The limits start inverted, so the first lit pixel sets all four through min and max. They
    // are inclusive: a single lit pixel at x = 5 gives left = right = 5.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    bool empty() const { return right < 0; }
};

// Channels 0, 1 and 2 are red, green and blue. The default threshold passes over faint, smoothed
// glyph edges; tests that need a channel to be dark pass a much lower one.
Ink inkOf(const PixelImage& image, int channel, int threshold = 100) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.pixel(x, y)[channel] <= threshold) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

class LabelDrawing : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Atlases left by an earlier test would otherwise be counted by the getCacheSize checks.
        Label::clearFontCaches();
        // Black in all colour channels, so a lit pixel can come only from something drawn.
        m_renderer.setClearColor(Color4F(0, 0, 0, 1));
        m_scene = Scene::create();
    }
    void TearDown() override {
        // Releases the scene and the labels it holds before the caches and the base fixture are
        // taken down.
        m_scene = nullptr;
        Label::clearFontCaches();
        RenderTest::TearDown();
    }
    // A 10-point label, bottom-left corner at (x, y) of the frame.
    IntrusivePtr<Label> addLabel(const std::string& text, float x = 2, float y = 2) {
        IntrusivePtr<Label> label = Label::createWithTTF({SANS, 10}, text);
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(x, y);
        m_scene->addChild(label);
        return label;
    }

    IntrusivePtr<Scene> m_scene;
};

TEST_F(LabelDrawing, TrueTypeTextInksInsideItsContentBox) {
    IntrusivePtr<Label> label = addLabel("Hello", 4, 10);
    PixelImage frame = renderFrame(m_scene.get());
    // The text has its default colour here, and the green channel is enough to see it.
    Ink ink = inkOf(frame, 1);
    ASSERT_FALSE(ink.empty());
    const Size& box = label->getContentSize();
    // Frame rows count from the top; the box spans x 4..4+w, y 10..10+h from the bottom.
    EXPECT_GE(ink.left, 4);
    EXPECT_LE(ink.right, 4 + int(box.width));
    EXPECT_GE(ink.top, HEIGHT - 10 - int(box.height));
    EXPECT_LE(ink.bottom, HEIGHT - 10);
    // Without this, a single drawn letter would pass the four box checks.
    EXPECT_GT(ink.right - ink.left, int(box.width) / 2) << "the whole word is drawn";
}

TEST_F(LabelDrawing, HorizontalAlignmentPlacesLinesInAFixedBox) {
    struct Case {
        TextHAlignment alignment;
        int expectedLeftMin, expectedLeftMax;
    };
    const Case cases[] = {{TextHAlignment::LEFT, 0, 3}, {TextHAlignment::CENTER, 20, 26}, {TextHAlignment::RIGHT, 42, 48}};
    for (const Case& c : cases) {
        // A new scene for each case, as the label of the previous case would still be drawn and
        // widen the ink box.
        m_scene = Scene::create();
        IntrusivePtr<Label> label = addLabel("ii", 0, 10);
        // The box is as wide as the frame, so the space left of the line depends on the alignment
        // alone.
        label->setDimensions(WIDTH, 20);
        label->setHorizontalAlignment(c.alignment);
        Ink ink = inkOf(renderFrame(m_scene.get()), 1);
        ASSERT_FALSE(ink.empty());
        float lineWidth = label->getLines()[0].width;
        // The free space is shared out by the factor 0, 0.5 or 1: a line that leaves 40 pixels
        // free starts at 0, 20 or 40.
        int expectedLeft = int(float(WIDTH - lineWidth) * (c.alignment == TextHAlignment::LEFT ? 0.f
                                                           : c.alignment == TextHAlignment::CENTER ? 0.5f : 1.f));
        // The tolerance covers rounding and the blank margin a glyph has before its first inked
        // pixel.
        EXPECT_NEAR(ink.left, expectedLeft, 3) << int(c.alignment);
    }
}

TEST_F(LabelDrawing, TextColourAndNodeColourMultiply) {
    IntrusivePtr<Label> label = addLabel("WWW");
    label->setTextColor(Color4B(255, 255, 0, 255));
    // The product of (255, 255, 0) and (255, 0, 255) leaves (255, 0, 0), so red alone may appear.
    label->setColor(Color3B(255, 0, 255));
    PixelImage frame = renderFrame(m_scene.get());
    EXPECT_FALSE(inkOf(frame, 0).empty()) << "red survives both";
    // The threshold of 5 catches even a weak trace of the channel that should be gone.
    EXPECT_TRUE(inkOf(frame, 1, 5).empty()) << "green is taken out by the node colour";
    EXPECT_TRUE(inkOf(frame, 2, 5).empty()) << "blue is taken out by the text colour";
}

TEST_F(LabelDrawing, EffectsDrawTheirOwnColoursAroundTheText) {
    struct Case {
        const char* name;
        void (*enable)(Label&);
        int channel;
    };
    // The text is drawn in pure green, and each effect gets a colour without green, so its channel
    // shows the effect alone. The lambdas capture nothing and therefore convert to the plain
    // function pointer in Case.
    const Case cases[] = {
        {"outline", [](Label& l) { l.enableOutline(Color4B(255, 0, 0, 255), 2); }, 0},
        {"shadow", [](Label& l) { l.enableShadow(Color4B(0, 0, 255, 255), Size(3, -3)); }, 2},
        {"glow", [](Label& l) { l.enableGlow(Color4B(255, 0, 0, 255)); }, 0},
    };
    for (const Case& c : cases) {
        m_scene = Scene::create();
        // Placed away from the frame's edges so that the effect has room on all sides of the
        // letter.
        IntrusivePtr<Label> label = addLabel("I", 20, 20);
        label->setTextColor(Color4B(0, 255, 0, 255));
        c.enable(*label);
        PixelImage frame = renderFrame(m_scene.get());
        Ink text = inkOf(frame, 1), effect = inkOf(frame, c.channel);
        ASSERT_FALSE(text.empty()) << c.name;
        ASSERT_FALSE(effect.empty()) << c.name;
        // Ink of the effect's colour to the right of the last text pixel shows that it is not
        // merely hidden behind the letter.
        EXPECT_GT(effect.right, text.right) << c.name << " reaches past the text";
    }
}

TEST_F(LabelDrawing, LabelsOfOneFontShareOneDrawCall) {
    addLabel("first", 0, 0);
    addLabel("second", 0, 20);
    renderFrame(m_scene.get());
    // Both labels use one font at one size, so they share an atlas and its texture, and the
    // renderer can join them into a single batch.
    EXPECT_EQ(m_renderer.getDrawCalls(), 1u);
    EXPECT_EQ(GlyphAtlas::getCacheSize(), 1u);
}

// Sizes, outlines and glows of one font pack their glyphs into the font's pages, so labels
// that overlap still draw in one call: a notice's outlined caption over a plain one.
TEST_F(LabelDrawing, SizesAndOutlinesOfOneFontShareItsPagesAndOneDrawCall) {
    addLabel("plain", 2, 2);
    IntrusivePtr<Label> outlined = Label::createWithTTF({SANS, 18}, "outlined");
    // Size 18 with an outline needs glyph images different from those of the plain 10-point label.
    outlined->enableOutline(Color4B(255, 0, 0, 255), 2);
    outlined->setAnchorPoint(Vec2::ZERO);
    outlined->setPosition(2, 2);
    m_scene->addChild(outlined);
    IntrusivePtr<Label> glowing = addLabel("glowing", 4, 4);
    glowing->enableGlow(Color4B(0, 255, 0, 255));
    renderFrame(m_scene.get());
    // Overlapping labels must be painted in order, so the renderer could not regroup them by
    // texture; one call is possible only if all their glyphs lie on the same page.
    EXPECT_EQ(m_renderer.getDrawCalls(), 1u);
    EXPECT_GE(GlyphAtlas::getCacheSize(), 3u) << "one atlas a size and outline";
}

TEST_F(LabelDrawing, ClearingTheFontCachesDropsTheAtlasesAndDrawingRebuildsThem) {
    addLabel("abc");
    PixelImage before = renderFrame(m_scene.get());
    ASSERT_EQ(GlyphAtlas::getCacheSize(), 1u);
    Label::clearFontCaches();
    EXPECT_EQ(GlyphAtlas::getCacheSize(), 0u);
    // The label is still in the scene and was not told to change, so drawing has to fetch its
    // glyphs anew instead of using the dropped atlas. Comparing whole frames also catches glyphs
    // that come back in the wrong place.
    PixelImage after = renderFrame(m_scene.get());
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST_F(LabelDrawing, MissingFontDrawsNothing) {
    IntrusivePtr<Label> label = Label::createWithTTF({"fonts/none-such.ttf", 10}, "text");
    m_scene->addChild(label);
    renderFrame(m_scene.get());
    // The label is created and added without an error, but having no glyphs it must not cost an
    // empty draw call.
    EXPECT_EQ(m_renderer.getDrawCalls(), 0u);
}

TEST_F(LabelDrawing, BitmapFontDrawsCharactersFromItsPage) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary folder from overwriting each other's
    // files.
    fs::path folder = fs::temp_directory_path() / ("brakmoor-bmfont-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The page is one solid colour, so each character fills its whole box and the ink edges fall
    // exactly on the box edges.
    std::vector<uint8_t> page = test::pngBytes(16, 16, 0x00ff00ffu);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the label reads it.
    std::ofstream(folder / "page.png", std::ios::binary).write(reinterpret_cast<const char*>(page.data()), std::streamsize(page.size()));
    std::ofstream(folder / "font.fnt") << "info face=\"Box\" size=10\ncommon lineHeight=10 base=8 pages=1\n"
                                          "page id=0 file=\"page.png\"\nchars count=1\n"
                                          "char id=65 x=0 y=0 width=8 height=8 xoffset=1 yoffset=1 xadvance=10 page=0\n";
    IntrusivePtr<Label> label = Label::create();
    // Size 20 is twice the 10 given in the font file, so all its measures double: offset 1 becomes
    // 2, width 8 becomes 16 and advance 10 becomes 20.
    ASSERT_TRUE(label->setBMFontFilePath((folder / "font.fnt").string(), Vec2::ZERO, 20));
    label->setString("AA");
    label->setAnchorPoint(Vec2::ZERO);
    m_scene->addChild(label);
    Ink ink = inkOf(renderFrame(m_scene.get()), 1);
    // At twice the font's size: boxes 16 wide, 20 apart, starting 2 in, 2 below the top.
    EXPECT_EQ(ink.left, 2);
    // The second box starts at 20 + 2 = 22 and is 16 wide; its last pixel is 37, as the ink limits
    // are inclusive.
    EXPECT_EQ(ink.right, 20 + 2 + 16 - 1);
    // The line is 20 high and stands on the bottom edge, so its top is at row HEIGHT - 20, and the
    // doubled offset adds 2.
    EXPECT_EQ(ink.top, HEIGHT - 20 + 2);
    EXPECT_EQ(m_renderer.getDrawCalls(), 1u);
    // The texture cache belongs to the Director and outlives this test, so the page from the
    // temporary folder is dropped from it.
    Director::getInstance().getTextureCache()->removeAllTextures();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
