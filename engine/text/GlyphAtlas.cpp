/*
 * Turns characters of a font into pictures on shared texture pages and remembers where each one
 * lies. A lookup finds or creates the atlas for a path, size and outline, and a character is
 * rasterised when it is first asked for, taking room on the pages of its font file. Both caches
 * last for the whole process, so the raw atlas pointers may be used until clearCache. Pixels added
 * to a page that GL already has reach it only through uploadChanges.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

using AtlasKey = std::tuple<std::string, int, int>;

std::map<AtlasKey, IntrusivePtr<GlyphAtlas>>& atlases() {
    static std::map<AtlasKey, IntrusivePtr<GlyphAtlas>> cache;
    return cache;
}

// The pages of each font file, by path.
std::map<std::string, IntrusivePtr<GlyphPages>>& fontPages() {
    static std::map<std::string, IntrusivePtr<GlyphPages>> cache;
    return cache;
}

// operator[] inserts a null entry for a new path; pages refers to that entry, so the assignment
// fills the map itself.
IntrusivePtr<GlyphPages> pagesOf(const std::string& fontPath) {
    IntrusivePtr<GlyphPages>& pages = fontPages()[fontPath];
    if (!pages) pages = make_intrusive<GlyphPages>();
    return pages;
}

// The font with the outline width set for as long as the guard lives; the font is shared
// with measuring, which needs it without one.
class OutlineGuard {
public:
    OutlineGuard(TTF_Font* font, int outline) : m_font(font), m_outline(outline) {
        if (m_outline > 0) TTF_SetFontOutline(m_font, m_outline);
    }
    ~OutlineGuard() {
        if (m_outline > 0) TTF_SetFontOutline(m_font, 0);
    }
    OutlineGuard(const OutlineGuard&) = delete;
    OutlineGuard& operator=(const OutlineGuard&) = delete;

private:
    TTF_Font* m_font;
    int m_outline;
};

}  // namespace

GlyphAtlas* GlyphAtlas::get(const std::string& fontPath, int pointSize, int outline) {
    AtlasKey key{fontPath, pointSize, outline};
    auto found = atlases().find(key);
    if (found != atlases().end()) return found->second.get();
    // A font that does not open leaves no entry behind, so a later call tries again.
    if (!FontCache::getInstance().getFont(fontPath, pointSize)) return nullptr;
    IntrusivePtr<GlyphAtlas> atlas = make_intrusive<GlyphAtlas>(fontPath, pointSize, outline);
    atlases().emplace(std::move(key), atlas);
    return atlas.get();
}

void GlyphAtlas::clearCache() {
    atlases().clear();
    fontPages().clear();
}

size_t GlyphAtlas::getCacheSize() { return atlases().size(); }

bool GlyphAtlas::init(const std::string& fontPath, int pointSize, int outline) {
    m_fontPath = fontPath;
    m_pointSize = pointSize;
    m_outline = std::max(outline, 0);
    m_pages = pagesOf(fontPath);
    return true;
}

// Blank and failed results are stored too, so a character that cannot be drawn is not tried again
// at every draw. An unordered_map keeps its elements in place when it grows, so the pointer lasts
// as long as the atlas.
const GlyphAtlas::Glyph* GlyphAtlas::getGlyph(char32_t character) {
    auto found = m_glyphs.find(character);
    if (found == m_glyphs.end()) found = m_glyphs.emplace(character, rasterise(character)).first;
    const Glyph& glyph = found->second;
    return glyph.rect.size.width > 0 || glyph.advance > 0 ? &glyph : nullptr;
}

void GlyphAtlas::addGlyphs(std::string_view text) {
    for (char32_t character : utf8::decode(text)) getGlyph(character);
}

float GlyphAtlas::getKerning(char32_t first, char32_t second) const {
    TTF_Font* font = FontCache::getInstance().getFont(m_fontPath, m_pointSize);
    return font ? float(TTF_GetFontKerningSizeGlyphs32(font, first, second)) : 0.f;
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(char32_t character) {
    Glyph glyph;
    TTF_Font* font = FontCache::getInstance().getFont(m_fontPath, m_pointSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!font || TTF_GlyphMetrics32(font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    // Measured without the outline, so the plain, outlined and glowing layers of a label advance
    // alike.
    glyph.advance = float(advance);
    // Spaces and other blank characters only move the pen.
    if (maxX <= minX || maxY <= minY) return glyph;

    SDL_Surface* rendered = nullptr;
    {
        OutlineGuard guard(font, m_outline);
        rendered = TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255});
    }
    // The conversion fixes the byte order, which puts alpha at byte 3 of each pixel on any
    // machine.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!surface) {
        log("GlyphAtlas: cannot draw character %u of %s: %s", unsigned(character), m_fontPath.c_str(), SDL_GetError());
        return glyph;
    }
    // If no place is found, rect stays empty but the advance is kept: the text loses the picture,
    // not its space.
    Rect place = m_pages->allocate(surface->w, surface->h, glyph.page);
    if (place.size.width > 0) {
        // The coverage is the alpha byte of each RGBA pixel.
        const uint8_t* alpha = static_cast<const uint8_t*>(surface->pixels) + 3;
        m_pages->write(glyph.page, place, alpha, surface->pitch, 4);
        glyph.rect = place;
        // The picture starts left of the pen when the glyph reaches back, and an outline
        // grows it by its width on every side.
        glyph.offsetX = float(std::min(minX, 0) - m_outline);
        // With outline 3, a glyph with minX -2 gets offsetX -5 and one with minX 4 gets -3.
        glyph.offsetY = float(-m_outline);
    }
    SDL_FreeSurface(surface);
    return glyph;
}

}  // namespace engine
