// A text node: keeps its string, font, alignment and effects, and lays the text out into
// lines measured with the real font, so its content size is the same headless and on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/text/BMFontConfiguration.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };
enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ALL };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
};

// One laid-out line, for the renderer.
struct LabelLine {
    std::string text;
    float width = 0;
};

class Label : public Node {
public:
    enum class FontType { SYSTEM, TTF, BMFONT };

    static IntrusivePtr<Label> create() { return make_intrusive<Label>(); }
    static IntrusivePtr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size);
    static IntrusivePtr<Label> createWithTTF(const TTFConfig& config, const std::string& text);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    // TrueType font from a file; the label uses it from now on.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
    // System fonts map to the bundled sans face (bold for names ending in "Bold"); setting
    // either makes the label use the system font.
    void setSystemFontName(const std::string& name);
    void setSystemFontSize(float size);
    // Name and size together, laid out once.
    void setSystemFont(const std::string& name, float size);
    const std::string& getSystemFontName() const { return m_systemFontName; }
    float getSystemFontSize() const { return m_systemFontSize; }
    // Bitmap font; `fontSize` 0 keeps the font's own size. False (logged) when the file is
    // missing or damaged; the label then keeps its previous font.
    bool setBMFontFilePath(const std::string& file, const Vec2& imageOffset = Vec2::ZERO, float fontSize = 0);
    const std::string& getBMFontFilePath() const { return m_bmFontPath; }
    bool hasBMFont() const { return m_fontType == FontType::BMFONT; }
    const Vec2& getBMFontImageOffset() const { return m_bmImageOffset; }
    float getBMFontSize() const { return m_bmFontSize; }
    FontType getFontType() const { return m_fontType; }

    // Lines longer than this wrap at spaces (0 = no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    // A fixed box: a width wraps the text and fixes the content width, a height fixes the
    // content height; 0 leaves that side free.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }

    void setAlignment(TextHAlignment h, TextVAlignment v) { m_hAlignment = h; m_vAlignment = v; }
    void setAlignment(TextHAlignment h) { m_hAlignment = h; }
    void setHorizontalAlignment(TextHAlignment h) { m_hAlignment = h; }
    void setVerticalAlignment(TextVAlignment v) { m_vAlignment = v; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // Effects, kept for the renderer. The outline widens the text by its width on every side.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& color, int width = 1);
    void enableGlow(const Color4B& color);
    void disableEffect(LabelEffect effect = LabelEffect::ALL);
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    int getShadowBlurRadius() const { return m_shadowBlur; }
    int getOutlineSize() const { return m_outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    bool isGlowEnabled() const { return m_glowEnabled; }
    const Color4B& getGlowColor() const { return m_glowColor; }
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

    // Height of one line in the current font; 0 when the font is missing.
    float getLineHeight() const { return m_lineHeight; }
    const std::vector<LabelLine>& getLines() const { return m_lines; }
    int getStringNumLines() const { return static_cast<int>(m_lines.size()); }
    // The file the renderer draws with: the TrueType file or the bitmap-font description.
    const std::string& getFontFilePath() const { return m_fontFilePath; }
    int getFontPointSize() const { return m_fontPointSize; }

    // Drops the glyph atlases (with their GL textures), the opened fonts and the bitmap-font
    // caches (before a language switch); labels keep
    // their layout and fonts open again on next use.
    static void clearFontCaches();
    // The bundled file that stands in for a system font name.
    static std::string systemFontFile(const std::string& name);

    // Queues the text's quads (see LabelDrawer): TrueType glyphs come from glyph atlases
    // shared per font file, point size and outline width.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    const char* typeName() const override { return "Label"; }

private:
    class Measure;
    // Lays the text out again with the current font and box and sets the content size.
    void updateContent();
    // Sets the font file and point size the renderer uses and returns their metrics.
    Measure currentMeasure();
    void layoutParagraph(const std::string& paragraph, float wrapWidth, const Measure& measure);
    void breakLongWord(std::string& line, float wrapWidth, const Measure& measure);
    void pushLine(std::string text, const Measure& measure);

    std::string m_text;
    FontType m_fontType = FontType::SYSTEM;
    TTFConfig m_ttfConfig;
    std::string m_systemFontName;
    float m_systemFontSize = 12;
    std::string m_bmFontPath;
    Vec2 m_bmImageOffset;
    float m_bmFontSize = 0;
    IntrusivePtr<BMFontConfiguration> m_bmConfig;

    float m_maxLineWidth = 0;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;

    bool m_shadowEnabled = false;
    Color4B m_shadowColor = Color4B::BLACK;
    Size m_shadowOffset;
    int m_shadowBlur = 0;
    int m_outlineSize = 0;
    Color4B m_outlineColor = Color4B::BLACK;
    bool m_glowEnabled = false;
    Color4B m_glowColor = Color4B::WHITE;
    Color4B m_textColor = Color4B::WHITE;

    std::string m_fontFilePath;
    int m_fontPointSize = 0;
    float m_lineHeight = 0;
    std::vector<LabelLine> m_lines;
};

}  // namespace engine
