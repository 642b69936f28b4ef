/*
 * Checks Label's measuring and line breaking without drawing: the tests set text, fonts, limits
 * and effects and read back sizes, lines and log output. Sizes of real fonts are compared with
 * each other or with other measured strings, since their exact values depend on the font, whereas
 * the bitmap font's known metrics allow exact numbers. Setters take effect at the next query, so
 * no update or draw step is needed between them. Font data is cached and shared between labels,
 * and a label must survive the clearing of those caches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

// BRAKMOOR_TEST_DATA is a macro that has to be defined as a string literal with the data folder
// when this is compiled.
const std::string FONT_FILE = std::string(BRAKMOOR_TEST_DATA) + "/label_font.fnt";

class LabelTest : public test::ResourceTest {
protected:
    static IntrusivePtr<Label> systemLabel(const std::string& text, float size, const std::string& font = "Arial") {
        return Label::createWithSystemFont(text, font, size);
    }
};

// Measures with a temporary label that has no width limit. The tests use the result to choose
// limits that fit known words, so they don't depend on pixel values of the font.
float widthOf(const std::string& text, float size = 24) {
    return Label::createWithSystemFont(text, "Arial", size)->getContentSize().width;
}

}  // namespace

TEST_F(LabelTest, SystemFontMeasuresTextWithTheRealFont) {
    IntrusivePtr<Label> label = systemLabel("Hello, world", 24);
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(label->getString(), "Hello, world");
    // A loose lower bound: enough to rule out an empty or dummy measurement without fixing the
    // exact width.
    EXPECT_GT(label->getContentSize().width, 50.f);
    EXPECT_GT(label->getLineHeight(), 20.f);
    // With one line the box is exactly as high as the line and as wide as its text.
    EXPECT_EQ(label->getContentSize().height, label->getLineHeight());
    ASSERT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getLines()[0].width, label->getContentSize().width);
    EXPECT_TRUE(m_logLines.empty());
}

TEST_F(LabelTest, ContentSizeFollowsEveryChangeAtOnce) {
    IntrusivePtr<Label> label = systemLabel("wide", 16);
    Size small = label->getContentSize();
    label->setString("wider text");
    EXPECT_GT(label->getContentSize().width, small.width);
    label->setSystemFontSize(32);
    Size big = label->getContentSize();
    EXPECT_GT(big.height, small.height);
    // Selecting the same face and size through the TTF configuration must measure the same as the
    // system font name did.
    label->setTTFConfig({Label::systemFontFile("Arial"), 32});
    EXPECT_EQ(label->getContentSize(), big);
}

// Setting name and size together ends where setting them one by one ends, from any font.
TEST_F(LabelTest, SystemFontNameAndSizeTogether) {
    IntrusivePtr<Label> apart = systemLabel("Brakmoor", 16);
    apart->setSystemFontName("Arial Bold");
    apart->setSystemFontSize(30);
    // Starts from a label with a TTF configuration and another size, so the combined setter also
    // has to switch the font type.
    IntrusivePtr<Label> together = Label::createWithTTF({Label::systemFontFile("Arial"), 12}, "Brakmoor");
    together->setSystemFont("Arial Bold", 30);
    EXPECT_EQ(together->getFontType(), Label::FontType::SYSTEM);
    EXPECT_EQ(together->getSystemFontName(), "Arial Bold");
    EXPECT_EQ(together->getSystemFontSize(), 30);
    EXPECT_EQ(together->getContentSize(), apart->getContentSize());
}

TEST_F(LabelTest, BiggerFontGivesBiggerSize) {
    // Each size is compared with the one before it, so both dimensions must grow at each step, not
    // just from the first to the last.
    Size previous;
    for (float size : {10.f, 18.f, 27.f, 50.f}) {
        Size current = systemLabel("Brakmoor", size)->getContentSize();
        EXPECT_GT(current.width, previous.width) << size;
        EXPECT_GT(current.height, previous.height) << size;
        previous = current;
    }
}

TEST_F(LabelTest, SystemFontNamesMapToTheBundledFaces) {
    // The empty name and the other names without "Bold" lead to the regular face; a bold name is
    // recognised both with a space and with a hyphen.
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"Arial", "DejaVuSans.ttf"},       {"Tahoma", "DejaVuSans.ttf"},
        {"Helvetica", "DejaVuSans.ttf"},   {"", "DejaVuSans.ttf"},
        {"Arial Bold", "DejaVuSans-Bold.ttf"}, {"Helvetica-Bold", "DejaVuSans-Bold.ttf"},
    };
    for (const Case& c : cases) {
        std::string file = Label::systemFontFile(c.name);
        // Compares just the part after the last slash, so the folder of the fonts may differ
        // between systems.
        EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file) << c.name;
        EXPECT_GT(systemLabel("text", 20, c.name)->getContentSize().width, 0.f) << c.name;
    }
    // Bold letters are wider, so a difference in width shows that another face is measured and not
    // merely another name stored.
    EXPECT_GT(systemLabel("Bold text", 20, "Arial Bold")->getContentSize().width,
              systemLabel("Bold text", 20, "Arial")->getContentSize().width);
}

TEST_F(LabelTest, Utf8TextMeasuresByCharactersNotBytes) {
    // Cyrillic letters take two bytes each; measuring bytes as Latin-1 would roughly double
    // the width.
    float one = widthOf("Ж");
    EXPECT_GT(one, 0.f);
    // Four equal letters should be four times as wide as one; the 2 pixels allow for rounding.
    EXPECT_NEAR(widthOf("ЖЖЖЖ"), 4 * one, 2.f);
    // The letters after "Gr" include two that take two bytes; if measuring stopped at the first of
    // them, both widths would be equal.
    EXPECT_GT(widthOf("Größe"), widthOf("Gr"));
}

TEST_F(LabelTest, MaxLineWidthWrapsAtSpacesAndKeepsEveryWord) {
    const std::string text = "one two three four five six seven";
    // The limit is exactly the width of the first three words, so the first line shows that a line
    // as wide as the limit still fits.
    float maxWidth = widthOf("one two three");
    IntrusivePtr<Label> label = systemLabel(text, 24);
    label->setMaxLineWidth(maxWidth);
    ASSERT_GT(label->getStringNumLines(), 1);
    std::string joined;
    for (const LabelLine& line : label->getLines()) {
        EXPECT_LE(line.width, maxWidth) << line.text;
        // The space at which a line breaks belongs to neither line, so joining with single spaces
        // must give back the original text.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(label->getLines()[0].text, "one two three");
    EXPECT_LE(label->getContentSize().width, maxWidth);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * label->getStringNumLines());

    // Zero means no limit, and the text returns to a single line.
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getStringNumLines(), 1);
}

TEST_F(LabelTest, WordWiderThanTheBoxBreaksBetweenWholeCharacters) {
    IntrusivePtr<Label> label = systemLabel("Достопримечательность", 24);
    // Room for four of the word's 21 letters, with no space to break at, so the word itself must
    // be split more than once.
    label->setMaxLineWidth(widthOf("Дост"));
    ASSERT_GT(label->getStringNumLines(), 2);
    std::string joined;
    for (const LabelLine& line : label->getLines()) {
        EXPECT_FALSE(line.text.empty());
        // U+FFFD is the replacement character for malformed UTF-8. These letters take two bytes
        // each, so a break between the bytes of one letter would produce it.
        for (char32_t c : utf8::decode(line.text)) EXPECT_NE(c, U'\uFFFD') << line.text;
        // Joined without a separator, because a break inside a word drops no character.
        joined += line.text;
    }
    EXPECT_EQ(joined, "Достопримечательность");
}

TEST_F(LabelTest, NewlinesStartLinesAndDimensionsFixTheBox) {
    IntrusivePtr<Label> label = systemLabel("first\nsecond\n\nfourth", 20);
    ASSERT_EQ(label->getStringNumLines(), 4);
    // Two newlines in a row keep an empty line between them, and it counts in the height like the
    // others.
    EXPECT_EQ(label->getLines()[2].text, "");
    EXPECT_FLOAT_EQ(label->getContentSize().height, 4 * label->getLineHeight());

    label->setString("a long line of words that needs wrapping");
    // Height 0 leaves the height to the text, while the width is fixed at 120 even if all the
    // lines are narrower.
    label->setDimensions(120, 0);
    EXPECT_EQ(label->getContentSize().width, 120.f);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * label->getStringNumLines());
    // With both dimensions given, the box no longer depends on the number of lines.
    label->setDimensions(120, 50);
    EXPECT_EQ(label->getContentSize(), Size(120, 50));
    EXPECT_EQ(label->getDimensions(), Size(120, 50));
}

TEST_F(LabelTest, OutlineGrowsTheSizeAndEffectsAreKeptForTheRenderer) {
    IntrusivePtr<Label> label = systemLabel("Outlined", 24);
    Size plain = label->getContentSize();
    label->enableOutline(Color4B::BLACK, 3);
    // The outline of 3 is added on both sides of each axis, so width and height grow by 6.
    EXPECT_EQ(label->getContentSize(), plain + Size(6, 6));
    EXPECT_EQ(label->getOutlineSize(), 3);

    label->enableShadow(Color4B(0, 0, 0, 128), Size(2, -2), 1);
    label->enableGlow(Color4B(255, 255, 0, 255));
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    EXPECT_TRUE(label->isGlowEnabled());

    // Switching one effect off must not touch the others, so the glow is checked as still on.
    label->disableEffect(LabelEffect::SHADOW);
    EXPECT_FALSE(label->isShadowEnabled());
    EXPECT_TRUE(label->isGlowEnabled());
    label->disableEffect(LabelEffect::OUTLINE);
    // The glow is still enabled here, so getting the plain size back also shows that a glow adds
    // nothing to the box.
    EXPECT_EQ(label->getContentSize(), plain);
    // Without an argument all effects go, including the glow that was left.
    label->disableEffect();
    EXPECT_FALSE(label->isGlowEnabled());
}

TEST_F(LabelTest, MissingFontLogsOnceAndKeepsTheString) {
    IntrusivePtr<Label> label = Label::createWithTTF({"fonts/no_such_font.ttf", 20}, "text");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "text");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    // Creating and measuring the label together report the missing font once.
    ASSERT_EQ(m_logLines.size(), 1u);
    EXPECT_NE(m_logLines[0].find("no_such_font.ttf"), std::string::npos);
    // Both changes ask for a new layout, and neither may log the same missing font again, or a
    // label updated often would flood the log.
    label->setString("other text");
    label->setMaxLineWidth(10);
    EXPECT_EQ(label->getString(), "other text");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(m_logLines.size(), 1u);
}

TEST_F(LabelTest, BitmapFontMetricsFromTheFntFile) {
    IntrusivePtr<BMFontConfiguration> config = BMFontConfiguration::getConfiguration(FONT_FILE);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getFontSize(), 20.f);
    EXPECT_EQ(config->getLineHeight(), 20.f);
    EXPECT_EQ(config->getBase(), 16.f);
    ASSERT_EQ(config->getPageFiles().size(), 1u);
    // The font file names its page relative to itself, and the configuration returns it joined to
    // the font file's folder.
    EXPECT_EQ(config->getPageFiles()[0], std::string(BRAKMOOR_TEST_DATA) + "/label_font.png");
    const BMFontChar* b = config->getChar('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(10, 0, 11, 14));
    EXPECT_EQ(b->xOffset, 1.f);
    EXPECT_EQ(b->xAdvance, 12.f);
    // An unknown character gives null instead of a substitute, so callers have to check the
    // result.
    EXPECT_EQ(config->getChar('Z'), nullptr);
    // Kerning belongs to an ordered pair of characters and is added to the advance; a negative
    // value pulls them together.
    EXPECT_EQ(config->getKerning('A', 'V'), -2.f);
    EXPECT_EQ(BMFontConfiguration::getConfiguration(FONT_FILE), config) << "loaded once, then cached";
}

TEST_F(LabelTest, BitmapFontLabelMeasuresAdvancesAndKerning) {
    struct Case {
        const char* text;
        float fontSize;
        Size expected;
    } cases[] = {
        {"AB", 0, {22, 20}},
        {"AVA", 0, {10 - 2 + 11 - 1 + 10, 20}},  // both kerning pairs apply
        {"AB\nA", 0, {22, 40}},
        {"AB", 40, {44, 40}},                    // twice the font's own size
        {"A?Ж", 0, {25, 20}},                    // missing glyphs add nothing, UTF-8 decoded
    };
    for (const Case& c : cases) {
        IntrusivePtr<Label> label = Label::create();
        // The text is set before the font, so choosing the font has to measure text that is
        // already there.
        label->setString(c.text);
        ASSERT_TRUE(label->setBMFontFilePath(FONT_FILE, Vec2::ZERO, c.fontSize));
        EXPECT_TRUE(label->hasBMFont());
        EXPECT_EQ(label->getBMFontFilePath(), FONT_FILE);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text << " at " << c.fontSize;
    }
}

TEST_F(LabelTest, RejectedBitmapFontKeepsThePreviousFont) {
    IntrusivePtr<Label> label = systemLabel("kept", 20);
    Size before = label->getContentSize();
    // The file is checked before the label changes, so after a failure the system font and the
    // measured size are still in place.
    EXPECT_FALSE(label->setBMFontFilePath("fonts/missing.fnt"));
    EXPECT_FALSE(label->hasBMFont());
    EXPECT_EQ(label->getContentSize(), before);
    EXPECT_EQ(m_logLines.size(), 1u);

    IntrusivePtr<BMFontConfiguration> damaged = make_intrusive<BMFontConfiguration>();
    // Text that doesn't describe a font makes initWithText fail with false, without needing a
    // file.
    EXPECT_FALSE(damaged->initWithText("this is not\na font description", "damaged.fnt"));
}

TEST_F(LabelTest, ClearingFontCachesKeepsLabelsWorking) {
    IntrusivePtr<Label> ttf = systemLabel("Before", 24);
    IntrusivePtr<Label> bitmap = Label::create();
    bitmap->setBMFontFilePath(FONT_FILE);
    bitmap->setString("AB");
    Size ttfSize = ttf->getContentSize();
    // Both labels were measured with cached fonts, which are now dropped, so the next measuring
    // has to load them again.
    Label::clearFontCaches();
    EXPECT_EQ(ttf->getContentSize(), ttfSize);
    // Changing the text and restoring it forces a new measurement; the check before this could
    // have been met by a remembered size.
    ttf->setString("After");
    ttf->setString("Before");
    EXPECT_EQ(ttf->getContentSize(), ttfSize);
    bitmap->setString("A");
    EXPECT_EQ(bitmap->getContentSize(), Size(10, 20));
    EXPECT_TRUE(m_logLines.empty());
}
