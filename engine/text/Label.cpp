/*
 * Lays a string out into measured lines and derives the node's content size from them. Setters for
 * text, font, box and outline end in updateContent, which chooses the font, splits the text at
 * newlines, wraps each paragraph and computes the size; alignment, colours, shadow and glow are
 * only stored. Drawing reads the finished lines, font file and point size, so anything that alters
 * them has to run the layout again.
 */
#include "engine/text/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "engine/text/FontCache.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LabelDrawer.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";

bool endsWith(const std::string& text, std::string_view suffix) {
    // The length test comes first because the subtraction would wrap round for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string lowercase(std::string text) {
    // tolower is undefined for negative values, which bytes of UTF-8 text can be as plain char,
    // hence the unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int pointSize(float size) { return clampedCast<int>(std::round(size)); }

}  // namespace

// Widths and line height of text in the label's current font.
class Label::Measure {
public:
    // A null font makes the measure invalid, and updateContent then produces no lines.
    explicit Measure(TTF_Font* font) : m_font(font), m_lineHeight(font ? TTF_FontLineSkip(font) : 0) {}
    Measure(const BMFontConfiguration* config, float scale)
        : m_bmFont(config), m_scale(scale), m_lineHeight(config->getLineHeight() * scale) {}

    bool isValid() const { return m_font || m_bmFont; }
    float lineHeight() const { return m_lineHeight; }
    float width(const std::string& text) const {
        if (text.empty()) return 0;
        if (m_bmFont) return m_bmFont->measureWidth(text) * m_scale;
        return static_cast<float>(FontCache::getInstance().textWidth(m_font, text));
    }

private:
    TTF_Font* m_font = nullptr;
    const BMFontConfiguration* m_bmFont = nullptr;
    float m_scale = 1;
    float m_lineHeight = 0;
};

IntrusivePtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size) {
    IntrusivePtr<Label> label = create();
    // The fields are set directly so that setString lays the text out just once. It does so even
    // for an empty text, since m_lines is still empty.
    label->m_systemFontName = font;
    label->m_systemFontSize = size;
    label->setString(text);
    return label;
}

IntrusivePtr<Label> Label::createWithTTF(const TTFConfig& config, const std::string& text) {
    IntrusivePtr<Label> label = create();
    // Stored before the font, so the one layout that setTTFConfig runs already has the text.
    label->m_text = text;
    label->setTTFConfig(config);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

std::string Label::systemFontFile(const std::string& name) {
    if (endsWith(lowercase(name), ".ttf") || endsWith(lowercase(name), ".otf")) return name;
    bool bold = lowercase(name).find("bold") != std::string::npos;
    return std::string(FONT_FOLDER) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void Label::setString(const std::string& text) {
    // Equal text is skipped only if it has lines: after a font failed to open, setting the same
    // text again retries the layout.
    if (text == m_text && !m_lines.empty()) return;
    m_text = text;
    updateContent();
}

void Label::setTTFConfig(const TTFConfig& config) {
    m_ttfConfig = config;
    m_fontType = FontType::TTF;
    updateContent();
}

void Label::setSystemFontName(const std::string& name) {
    m_systemFontName = name;
    m_fontType = FontType::SYSTEM;
    updateContent();
}

void Label::setSystemFontSize(float size) {
    m_systemFontSize = size;
    m_fontType = FontType::SYSTEM;
    updateContent();
}

void Label::setSystemFont(const std::string& name, float size) {
    m_systemFontName = name;
    m_systemFontSize = size;
    m_fontType = FontType::SYSTEM;
    updateContent();
}

bool Label::setBMFontFilePath(const std::string& file, const Vec2& imageOffset, float fontSize) {
    IntrusivePtr<BMFontConfiguration> config = BMFontConfiguration::getConfiguration(file);
    // Nothing has changed yet, so a failed load leaves the previous font in use. It also means
    // m_bmConfig is set whenever m_fontType is BMFONT, which currentMeasure relies on.
    if (!config) return false;
    m_bmConfig = config;
    m_bmFontPath = file;
    m_bmImageOffset = imageOffset;
    m_bmFontSize = fontSize;
    m_fontType = FontType::BMFONT;
    updateContent();
    return true;
}

void Label::setMaxLineWidth(float width) {
    m_maxLineWidth = std::max(width, 0.f);
    updateContent();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(std::max(width, 0.f), std::max(height, 0.f));
    updateContent();
}

// No new layout is needed, because the shadow does not count towards the content size as the
// outline does.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    m_shadowEnabled = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowBlur = std::max(blurRadius, 0);
}

void Label::enableOutline(const Color4B& color, int width) {
    m_outlineColor = color;
    m_outlineSize = std::max(width, 0);
    updateContent();
}

void Label::enableGlow(const Color4B& color) {
    m_glowEnabled = true;
    m_glowColor = color;
}

// NORMAL matches none of the tests and changes nothing.
void Label::disableEffect(LabelEffect effect) {
    bool all = effect == LabelEffect::ALL;
    if (all || effect == LabelEffect::SHADOW) m_shadowEnabled = false;
    if (all || effect == LabelEffect::GLOW) m_glowEnabled = false;
    if (all || effect == LabelEffect::OUTLINE) {
        m_outlineSize = 0;
        updateContent();
    }
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    LabelDrawer(*this, renderer, transform).draw();
}

void Label::clearFontCaches() {
    // The atlases read glyphs from the opened fonts, so they go first.
    GlyphAtlas::clearCache();
    FontCache::getInstance().clear();
    BMFontConfiguration::clearCache();
}

Label::Measure Label::currentMeasure() {
    if (m_fontType == FontType::BMFONT) {
        m_fontFilePath = m_bmFontPath;
        float ownSize = m_bmConfig->getFontSize();
        // A requested size of 48 for a font made at 32 gives 1.5, and a request of 0 gives 1.
        // LabelDrawer::addBitmapLayer repeats this formula; the two must agree, or the drawn text
        // departs from the measured lines.
        float scale = m_bmFontSize > 0 && ownSize > 0 ? m_bmFontSize / ownSize : 1.f;
        m_fontPointSize = pointSize(m_bmFontSize > 0 ? m_bmFontSize : ownSize);
        return Measure(m_bmConfig.get(), scale);
    }
    bool ttf = m_fontType == FontType::TTF;
    // A font named relative to the resources resolves through the file lookup; a name that
    // finds nothing is kept, so opening it fails and is reported.
    m_fontFilePath = FontCache::getInstance().fontFile(ttf ? m_ttfConfig.fontFilePath : systemFontFile(m_systemFontName));
    m_fontPointSize = pointSize(ttf ? m_ttfConfig.fontSize : m_systemFontSize);
    return Measure(FontCache::getInstance().getFont(m_fontFilePath, m_fontPointSize));
}

void Label::updateContent() {
    m_lines.clear();
    Measure measure = currentMeasure();
    m_lineHeight = measure.lineHeight();
    if (measure.isValid() && !m_text.empty()) {
        float wrapWidth = m_dimensions.width > 0 ? m_dimensions.width : m_maxLineWidth;
        size_t start = 0;
        // The <= lets a final newline open one more line: "a\n" has size 2, so start 2 still
        // yields an empty paragraph. When no newline is left, end is the text size and start moves
        // past it, which ends the loop.
        while (start <= m_text.size()) {
            size_t end = std::min(m_text.find('\n', start), m_text.size());
            layoutParagraph(m_text.substr(start, end - start), wrapWidth, measure);
            start = end + 1;
        }
    }

    float width = 0;
    for (const LabelLine& line : m_lines) width = std::max(width, line.width);
    float height = m_lineHeight * static_cast<float>(m_lines.size());
    // The outline is added once to the whole block, on both sides: a widest line of 100 with
    // outline 2 gives a content width of 104.
    float outline = m_lines.empty() ? 0.f : 2.f * static_cast<float>(m_outlineSize);
    setContentSize(Size(m_dimensions.width > 0 ? m_dimensions.width : width + outline,
                        m_dimensions.height > 0 ? m_dimensions.height : height + outline));
}

void Label::pushLine(std::string text, const Measure& measure) {
    float width = measure.width(text);
    m_lines.push_back({std::move(text), width});
}

// Adds words to the line while they fit. With wrapWidth 100, words 40 wide and spaces 10 wide, two
// words take 90 and a third would make 140, so the first two are pushed and the third starts the
// next line. The space at the break belongs to neither line. The last line is pushed even if
// empty, so a blank paragraph keeps its height.
void Label::layoutParagraph(const std::string& paragraph, float wrapWidth, const Measure& measure) {
    if (wrapWidth <= 0) {
        pushLine(paragraph, measure);
        return;
    }
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = std::min(paragraph.find(' ', start), paragraph.size());
        std::string word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (line.empty() || measure.width(candidate) <= wrapWidth) {
            line = std::move(candidate);
        } else {
            pushLine(std::move(line), measure);
            line = std::move(word);
        }
        // Only a line begun by its latest word can be too wide here, as a longer candidate was
        // measured before it was accepted.
        breakLongWord(line, wrapWidth, measure);
        start = end + 1;
    }
    pushLine(std::move(line), measure);
}

void Label::breakLongWord(std::string& line, float wrapWidth, const Measure& measure) {
    // A word wider than the box is cut between characters, keeping at least one per line.
    while (measure.width(line) > wrapWidth) {
        size_t cut = utf8::characterLength(line, 0);
        while (cut < line.size()) {
            size_t next = cut + utf8::characterLength(line, cut);
            if (measure.width(line.substr(0, next)) > wrapWidth) break;
            cut = next;
        }
        // Reached when a single character is wider than the box; it stays whole in line.
        if (cut >= line.size()) return;
        pushLine(line.substr(0, cut), measure);
        line.erase(0, cut);
    }
}

}  // namespace engine
