/*
 * Builds small bitmap fonts from one TrueType font and checks them from two sides: the written
 * .fnt file is parsed back through the engine's own reader, while pixels are read straight from
 * the maker's page. Icons are handed over before make(), and write() and getPage() follow a make()
 * that succeeded. Files go to the scratch folder of the test base.
 */
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "engine/text/BMFontConfiguration.h"
#include "tools/BitmapFontMaker.h"

using tools::BitmapFontMaker;
using tools::test::patternImage;
using tools::test::pixelAt;

namespace {

class BitmapFontMakerTest : public tools::test::ToolTest {
protected:
    static BitmapFontMaker::Options options(const std::string& characters) {
        BitmapFontMaker::Options o;
        o.fontPath = BRAKMOOR_DEJAVU_SANS_BOLD;
        o.pointSize = 20;
        o.characters = characters;
        return o;
    }
};

// Gives every icon pixel its own colour, so a shifted or mirrored copy cannot pass. The column
// fills the top byte; the row shares the next byte with the fixed 0xc0, which works while 30 + y
// stays below 64. Pixel (3, 5) gives 0x17, then 0x23 | 0xc0 = 0xe3, hence 0x17e300ff.
uint32_t iconPixel(int x, int y) { return uint32_t(20 + x) << 24 | uint32_t(30 + y) << 16 | 0xc000ffu; }

}  // namespace

TEST_F(BitmapFontMakerTest, TheEngineReadsTheFontAndTheIconSitsInItsCell) {
    BitmapFontMaker maker(options("12 @"));
    maker.setIcon(U'@', patternImage(14, 12, iconPixel));
    ASSERT_TRUE(maker.make());
    ASSERT_TRUE(maker.write(scratch("out"), "hud"));

    auto font = engine::BMFontConfiguration::getConfiguration(scratch("out/hud.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFontSize(), 20);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_GT(font->getLineHeight(), 20);

    const engine::BMFontChar* gem = font->getChar(U'@');
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->rect.size, engine::Size(14, 12));
    EXPECT_EQ(gem->xAdvance, 16);
    const auto& page = maker.getPage();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x)
            ASSERT_EQ(pixelAt(page->getData(), page->getWidth(), int(gem->rect.origin.x) + x,
                              int(gem->rect.origin.y) + y),
                      iconPixel(x, y));

    for (char32_t digit : {U'1', U'2'}) {
        const engine::BMFontChar* glyph = font->getChar(digit);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->rect.size.width, 0);
        EXPECT_GT(glyph->xAdvance, 0);
    }
    // A space has nothing to draw, so its cell is empty, but it must still move the pen.
    const engine::BMFontChar* space = font->getChar(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->rect.size, engine::Size(0, 0));
    EXPECT_GT(space->xAdvance, 0);
    // The engine must find only what was asked for: '3' is not among the option's characters.
    EXPECT_EQ(font->getChar(U'3'), nullptr);
}

TEST_F(BitmapFontMakerTest, GlyphsAreWhiteInsideADarkRim) {
    BitmapFontMaker maker(options("8"));
    ASSERT_TRUE(maker.make());
    const auto& page = maker.getPage();
    bool white = false, dark = false;
    for (int y = 0; y < page->getHeight(); ++y) {
        for (int x = 0; x < page->getWidth(); ++x) {
            uint32_t p = pixelAt(page->getData(), page->getWidth(), x, y);
            white |= p == 0xffffffffu;
            // The low byte is the opacity, so half-transparent edge pixels do not count as the
            // rim.
            dark |= (p & 0xff) == 0xff && (p >> 24) < 0x40;
        }
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(dark);
}

TEST_F(BitmapFontMakerTest, MissingFontOrEmptyIconIsLogged) {
    BitmapFontMaker::Options o = options("1");
    o.fontPath = scratch("none.ttf");
    BitmapFontMaker missing(o);
    EXPECT_FALSE(missing.make());
    EXPECT_TRUE(logged("cannot open font"));

    BitmapFontMaker maker(options("@"));
    // The empty picture is refused in setIcon() itself, so the log is checked before make() runs.
    maker.setIcon(U'@', engine::Image::create());
    EXPECT_TRUE(logged("empty icon"));
    ASSERT_TRUE(maker.make());
    ASSERT_TRUE(maker.write(scratch("out"), "plain"));
    auto font = engine::BMFontConfiguration::getConfiguration(scratch("out/plain.fnt"));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->getChar(U'@'), nullptr);  // the font's own glyph
}
