/*
 * Turns a laid-out label into textured quads, one pass per layer from back to front: glow, shadow,
 * outline, then the text itself. A pass walks the lines with a pen, places pictures from a glyph
 * atlas or from bitmap font pages, groups the quads by texture and queues them. Every TrueType
 * pass starts from the same line origins, so pictures of different outline widths surround the
 * same letters. Local y points up, while glyph offsets and page rectangles count down from the
 * top.
 */
#include "engine/text/LabelDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// The share of the free width that goes before the line: of 40 spare units, CENTER puts 20 there
// and RIGHT all 40.
float alignmentShare(TextHAlignment alignment) {
    switch (alignment) {
    case TextHAlignment::CENTER: return 0.5f;
    case TextHAlignment::RIGHT: return 1.f;
    default: return 0.f;
    }
}

float alignmentShare(TextVAlignment alignment) {
    switch (alignment) {
    case TextVAlignment::CENTER: return 0.5f;
    case TextVAlignment::BOTTOM: return 1.f;
    default: return 0.f;
    }
}

// Adding 127 rounds to the nearest value: 128 * 129 / 255 is 64.75 and gives 65. A factor of 255
// leaves the other unchanged.
uint8_t scaled(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }

}  // namespace

// Point size 40 gives 5; size 12 gives 2, as 12 / 8 is only 1.
int LabelDrawer::glowWidth(int pointSize) { return std::max(2, pointSize / 8); }

void LabelDrawer::Layer::add(Texture2D* texture, const Quad& quad) {
    auto found = std::find(textures.begin(), textures.end(), texture);
    if (found == textures.end()) {
        textures.push_back(texture);
        quads.emplace_back();
        // The push_back may have moved the storage, so the iterator is taken anew. Both vectors
        // grow together, which keeps one index valid for a texture and its quads.
        found = textures.end() - 1;
    }
    quads[size_t(found - textures.begin())].push_back(quad);
}

LabelDrawer::LabelDrawer(const Label& label, Renderer* renderer, const AffineTransform& transform)
    : m_label(label), m_renderer(renderer), m_transform(transform) {}

std::vector<Vec2> LabelDrawer::lineOrigins(float inset) const {
    const Size& box = m_label.getContentSize();
    const std::vector<LabelLine>& lines = m_label.getLines();
    float lineHeight = m_label.getLineHeight();
    float textHeight = lineHeight * float(lines.size());
    float freeHeight = box.height - 2 * inset - textHeight;
    float top = box.height - inset - freeHeight * alignmentShare(m_label.getVerticalAlignment());
    float share = alignmentShare(m_label.getHorizontalAlignment());
    std::vector<Vec2> origins;
    origins.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = inset + (box.width - 2 * inset - lines[i].width) * share;
        origins.emplace_back(std::round(x), std::round(top - lineHeight * float(i)));
    }
    return origins;
}

// Effect layers keep their own colour and are not tinted by the node, but its opacity fades every
// layer.
Color4B LabelDrawer::layerColor(const Color4B& color, bool tintByNode) const {
    Color3B tint = tintByNode ? m_label.getDisplayedColor() : Color3B(255, 255, 255);
    Color3B rgb(scaled(color.r, tint.r), scaled(color.g, tint.g), scaled(color.b, tint.b));
    return quadColor(rgb, scaled(color.a, m_label.getDisplayedOpacity()), true);
}

void LabelDrawer::addTrueTypeLayer(GlyphAtlas& atlas, const Vec2& shift, const Color4B& color) {
    Layer layer;
    const std::vector<LabelLine>& lines = m_label.getLines();
    // The inset is the label's outline, not the width this atlas was made with; otherwise the
    // layers would start at different pens.
    std::vector<Vec2> origins = lineOrigins(float(m_label.getOutlineSize()));
    for (size_t i = 0; i < lines.size(); ++i) {
        Vec2 pen = origins[i] + shift;
        char32_t previous = 0;
        for (char32_t character : utf8::decode(lines[i].text)) {
            if (previous) pen.x += atlas.getKerning(previous, character);
            previous = character;
            const GlyphAtlas::Glyph* glyph = atlas.getGlyph(character);
            if (!glyph) continue;
            if (glyph->rect.size.width > 0) {
                Texture2D* page = atlas.getPage(glyph->page);
                const Size& size = glyph->rect.size;
                // A negative offsetY lifts the picture: pen.y 42, offsetY -2 and height 44 put the
                // lower edge at 42 + 2 - 44 = 0.
                Rect local(pen.x + glyph->offsetX, pen.y - glyph->offsetY - size.height, size.width, size.height);
                QuadUV uv = quadUV(glyph->rect, page->getContentSize(), false);
                layer.add(page, makeQuad(m_transform, local, uv, color));
            }
            pen.x += glyph->advance;
        }
    }
    // The loop may have rasterised new characters, so their rows are sent before the quads that
    // show them are queued.
    atlas.uploadChanges();
    queue(layer);
}

void LabelDrawer::addBitmapLayer(const BMFontConfiguration& config, const Vec2& shift, const Color4B& color) {
    float ownSize = config.getFontSize();
    float scale = m_label.getBMFontSize() > 0 && ownSize > 0 ? m_label.getBMFontSize() / ownSize : 1.f;
    std::vector<Texture2D*> pages;
    // An empty file name still adds a null entry, so that positions match character->page.
    for (const std::string& file : config.getPageFiles())
        pages.push_back(file.empty() ? nullptr : Director::getInstance().getTextureCache()->addImage(file));
    Layer layer;
    const std::vector<LabelLine>& lines = m_label.getLines();
    std::vector<Vec2> origins = lineOrigins(0);
    const Vec2 imageOffset = m_label.getBMFontImageOffset();
    for (size_t i = 0; i < lines.size(); ++i) {
        Vec2 pen = origins[i] + shift;
        char32_t previous = 0;
        for (char32_t id : utf8::decode(lines[i].text)) {
            const BMFontChar* character = config.getChar(id);
            // Skipped before previous changes, so kerning then pairs the characters on either
            // side.
            if (!character) continue;
            if (previous) pen.x += config.getKerning(previous, id) * scale;
            previous = id;
            // A negative page number becomes a huge size_t and fails the same test as one past the
            // end.
            Texture2D* page = size_t(character->page) < pages.size() ? pages[size_t(character->page)] : nullptr;
            const Size& size = character->rect.size;
            if (page && size.width > 0 && size.height > 0) {
                Rect pixels(character->rect.origin + imageOffset, size);
                // yOffset counts down from the line's top: pen.y 40, yOffset 4, height 20 and
                // scale 1.5 give a lower edge of 40 - 24 * 1.5 = 4 and a top edge of 34.
                Rect local(pen.x + character->xOffset * scale, pen.y - (character->yOffset + size.height) * scale,
                           size.width * scale, size.height * scale);
                layer.add(page, makeQuad(m_transform, local, quadUV(pixels, page->getContentSize(), false), color));
            }
            pen.x += character->xAdvance * scale;
        }
    }
    queue(layer);
}

// The outline selects the atlas, so each width has its own pictures; a font that cannot be opened
// adds no quads.
void LabelDrawer::addTextLayers(const Vec2& shift, const Color4B& color, int outline) {
    if (m_label.hasBMFont()) {
        if (IntrusivePtr<BMFontConfiguration> config = BMFontConfiguration::getConfiguration(m_label.getBMFontFilePath()))
            addBitmapLayer(*config, shift, color);
        return;
    }
    if (GlyphAtlas* atlas = GlyphAtlas::get(m_label.getFontFilePath(), m_label.getFontPointSize(), outline))
        addTrueTypeLayer(*atlas, shift, color);
}

void LabelDrawer::queue(const Layer& layer) {
    for (size_t i = 0; i < layer.textures.size(); ++i) {
        m_renderer->addNodeQuads(m_label, layer.textures[i], BlendFunc::ALPHA_PREMULTIPLIED, layer.quads[i].data(),
                                 layer.quads[i].size());
    }
}

void LabelDrawer::draw() {
    if (!m_renderer || m_label.getLines().empty()) return;
    // Outline, shadow and glow grow TrueType glyphs; bitmap fonts draw their shadow only.
    const bool trueType = !m_label.hasBMFont();
    const int outline = trueType ? m_label.getOutlineSize() : 0;
    if (trueType && m_label.isGlowEnabled()) {
        // The glow has to reach beyond the outline, which is painted over it later: outline 2 at
        // point size 40 gives 2 + 5 = 7.
        addTextLayers(Vec2::ZERO, layerColor(m_label.getGlowColor(), false),
                      outline + glowWidth(m_label.getFontPointSize()));
    }
    if (m_label.isShadowEnabled()) {
        const Size& offset = m_label.getShadowOffset();
        // Uses the outlined glyphs, so the shadow has the shape of the text with its outline.
        addTextLayers(Vec2(offset.width, offset.height), layerColor(m_label.getShadowColor(), false), outline);
    }
    if (outline > 0) addTextLayers(Vec2::ZERO, layerColor(m_label.getOutlineColor(), false), outline);
    // The plain glyphs come last because the outlined pictures are filled and would cover them.
    addTextLayers(Vec2::ZERO, layerColor(m_label.getTextColor(), true), 0);
}

}  // namespace engine
