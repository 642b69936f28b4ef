#include "engine/text/GlyphAtlas.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// One pixel of clear space around each glyph keeps linear filtering from bleeding neighbours in.
constexpr int PADDING = 1;

using AtlasKey = std::tuple<std::string, int, int>;

std::map<AtlasKey, IntrusivePtr<GlyphAtlas>>& atlases() {
    static std::map<AtlasKey, IntrusivePtr<GlyphAtlas>> cache;
    return cache;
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
    if (!FontCache::getInstance().getFont(fontPath, pointSize)) return nullptr;
    IntrusivePtr<GlyphAtlas> atlas = make_intrusive<GlyphAtlas>(fontPath, pointSize, outline);
    atlases().emplace(std::move(key), atlas);
    return atlas.get();
}

void GlyphAtlas::clearCache() { atlases().clear(); }

size_t GlyphAtlas::getCacheSize() { return atlases().size(); }

bool GlyphAtlas::init(const std::string& fontPath, int pointSize, int outline) {
    m_fontPath = fontPath;
    m_pointSize = pointSize;
    m_outline = std::max(outline, 0);
    return true;
}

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
    glyph.advance = float(advance);
    // Spaces and other blank characters only move the pen.
    if (maxX <= minX || maxY <= minY) return glyph;

    SDL_Surface* rendered = nullptr;
    {
        OutlineGuard guard(font, m_outline);
        rendered = TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255});
    }
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!surface) {
        log("GlyphAtlas: cannot draw character %u of %s: %s", unsigned(character), m_fontPath.c_str(), SDL_GetError());
        return glyph;
    }
    Rect place = allocate(surface->w, surface->h, glyph.page);
    if (place.size.width > 0) {
        Page& page = m_pages[size_t(glyph.page)];
        std::vector<uint8_t>& pixels = page.texture->editPixels();
        const int x0 = int(place.origin.x), y0 = int(place.origin.y);
        for (int y = 0; y < surface->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            uint8_t* out = pixels.data() + (size_t(y0 + y) * PAGE_SIZE + size_t(x0)) * 4;
            // White, premultiplied: every channel is the coverage.
            for (int x = 0; x < surface->w; ++x) std::fill_n(out + x * 4, 4, row[x * 4 + 3]);
        }
        page.dirtyTop = std::min(page.dirtyTop, y0);
        page.dirtyBottom = std::max(page.dirtyBottom, y0 + surface->h);
        glyph.rect = place;
        // The picture starts left of the pen when the glyph reaches back, and an outline
        // grows it by its width on every side.
        glyph.offsetX = float(std::min(minX, 0) - m_outline);
        glyph.offsetY = float(-m_outline);
    }
    SDL_FreeSurface(surface);
    return glyph;
}

Rect GlyphAtlas::allocate(int width, int height, int& pageIndex) {
    if (width + PADDING > PAGE_SIZE || height + PADDING > PAGE_SIZE) {
        log("GlyphAtlas: glyph of %dx%d pixels does not fit a page", width, height);
        return Rect::ZERO;
    }
    if (m_pages.empty()) addPage();
    Page* page = &m_pages.back();
    if (page->shelfX + width + PADDING > PAGE_SIZE) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + height + PADDING > PAGE_SIZE) {
        addPage();
        page = &m_pages.back();
    }
    Rect place(float(page->shelfX + PADDING), float(page->shelfY + PADDING), float(width), float(height));
    page->shelfX += width + PADDING;
    page->shelfHeight = std::max(page->shelfHeight, height + PADDING);
    pageIndex = int(m_pages.size() - 1);
    return place;
}

void GlyphAtlas::addPage() {
    Page page;
    page.texture = make_intrusive<Texture2D>();
    page.texture->initWithPixels(std::vector<uint8_t>(size_t(PAGE_SIZE) * PAGE_SIZE * 4, 0), PAGE_SIZE, PAGE_SIZE, true);
    m_pages.push_back(std::move(page));
}

void GlyphAtlas::uploadChanges() {
    for (Page& page : m_pages) {
        if (page.dirtyTop >= page.dirtyBottom) continue;
        uint32_t name = page.texture->getName();
        if (name != 0 && GLContext::isCurrent()) {
            glBindTexture(GL_TEXTURE_2D, name);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const uint8_t* rows = page.texture->getPixels().data() + size_t(page.dirtyTop) * PAGE_SIZE * 4;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, PAGE_SIZE, page.dirtyBottom - page.dirtyTop, GL_RGBA,
                            GL_UNSIGNED_BYTE, rows);
        }
        // A page not uploaded yet takes all its pixels at its first draw.
        page.dirtyTop = PAGE_SIZE;
        page.dirtyBottom = 0;
    }
}

}  // namespace engine
