/*
 * Renders a set of characters as white glyphs with a dark rim, or as supplied icons, gathers them
 * on one page image and describes that page in AngelCode text form. Icons must be set before
 * make(), which measures the font, fills the glyph list and then lets AtlasPacker find a place for
 * the pictures. The glyph list links the steps: rendering sets images, offsets and advances,
 * packing adds the page positions, and description() prints them. write() needs the page that a
 * successful make() leaves behind.
 */
#include "tools/BitmapFontMaker.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "tools/AtlasPacker.h"

namespace tools {

namespace {

// Owns an opened font and the font library reference it needs.
class FontHandle {
public:
    // TTF_Init counts its calls, so two handles can live side by side, and each pairs its own
    // successful start with one TTF_Quit. Any failure leaves m_font null, which the caller tests
    // through get().
    FontHandle(const std::string& path, int pointSize, int outline) {
        if (TTF_Init() != 0) return;
        m_started = true;
        m_font = TTF_OpenFont(path.c_str(), pointSize);
        if (m_font) TTF_SetFontOutline(m_font, outline);
    }
    ~FontHandle() {
        // The font must be closed before TTF_Quit, which shuts the library down when this was the
        // last reference.
        if (m_font) TTF_CloseFont(m_font);
        if (m_started) TTF_Quit();
    }
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    TTF_Font* get() const { return m_font; }

private:
    TTF_Font* m_font = nullptr;
    bool m_started = false;
};

// The RGBA pixels of `surface`, which it frees; null for a missing or empty surface.
IntrusivePtr<engine::Image> takeSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    // Copies row by row because a surface's pitch may be larger than width x 4 bytes, while the
    // image data has no gaps between rows.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[size_t(row) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch,
                    size_t(rgba->w) * 4);
    IntrusivePtr<engine::Image> image = engine::Image::create();
    bool ok = image->initWithRawData(std::move(pixels), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return ok ? image : nullptr;
}

// Lays `top` over `bottom` at (x, y) with straight-alpha "over" blending.
void composite(engine::Image& bottom, const engine::Image& top, int x, int y) {
    std::vector<uint8_t> pixels = bottom.getData();
    const std::vector<uint8_t>& over = top.getData();
    for (int ty = 0; ty < top.getHeight(); ++ty) {
        for (int tx = 0; tx < top.getWidth(); ++tx) {
            int bx = tx + x, by = ty + y;
            // Parts of "top" that hang over an edge of "bottom" are clipped.
            if (bx < 0 || by < 0 || bx >= bottom.getWidth() || by >= bottom.getHeight()) continue;
            const uint8_t* src = &over[(size_t(ty) * top.getWidth() + tx) * 4];
            uint8_t* dst = &pixels[(size_t(by) * bottom.getWidth() + bx) * 4];
            float sa = src[3] / 255.f, da = dst[3] / 255.f;
            // White at alpha 128 over an opaque rim value of 40 gives 128 + 19.9 = 147.9, stored
            // as 148. Where both pixels are fully transparent outA is 0, and the test below avoids
            // the division.
            float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                dst[c] = outA > 0 ? uint8_t((src[c] * sa + dst[c] * da * (1 - sa)) / outA + 0.5f) : 0;
            dst[3] = uint8_t(outA * 255 + 0.5f);
        }
    }
    bottom.initWithRawData(std::move(pixels), bottom.getWidth(), bottom.getHeight());
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    if (!out) engine::log("BitmapFontMaker: cannot write %s", path.c_str());
    return bool(out);
}

}  // namespace

void BitmapFontMaker::setIcon(char32_t character, IntrusivePtr<engine::Image> icon) {
    if (!icon || icon->isEmpty()) {
        engine::log("BitmapFontMaker: empty icon for U+%04X, the font's glyph stays", unsigned(character));
        return;
    }
    m_icons[character] = std::move(icon);
}

bool BitmapFontMaker::make() {
    return renderGlyphs() && packPage();
}

bool BitmapFontMaker::renderGlyphs() {
    // The same font is opened twice, since the outline is a setting of the opened font: one handle
    // draws the rim, the other the white inside.
    FontHandle rim(m_options.fontPath, m_options.pointSize, m_options.outline);
    FontHandle fill(m_options.fontPath, m_options.pointSize, 0);
    if (!rim.get() || !fill.get()) {
        engine::log("BitmapFontMaker: cannot open font '%s': %s", m_options.fontPath.c_str(), TTF_GetError());
        return false;
    }
    // The rim adds its width above and below: a font height of 40 with outline 2 gives a line
    // height of 44, while the baseline moves down by 2.
    m_lineHeight = TTF_FontHeight(fill.get()) + 2 * m_options.outline;
    m_base = TTF_FontAscent(fill.get()) + m_options.outline;
    m_glyphs.clear();
    for (char32_t id : engine::utf8::decode(m_options.characters)) {
        auto icon = m_icons.find(id);
        if (icon != m_icons.end()) {
            addIcon(id, icon->second);
            continue;
        }
        int advance = 0;
        TTF_GlyphMetrics32(fill.get(), uint32_t(id), nullptr, nullptr, nullptr, nullptr, &advance);
        Glyph glyph{id, nullptr, 0, 0, 0, 0, advance + m_options.outline};
        // The space gets no picture but stays in the list, because its advance still has to move
        // the pen.
        if (id != U' ') {
            glyph.image = takeSurface(TTF_RenderGlyph32_Blended(rim.get(), uint32_t(id), SDL_Color{40, 28, 20, 255}));
            IntrusivePtr<engine::Image> white =
                takeSurface(TTF_RenderGlyph32_Blended(fill.get(), uint32_t(id), SDL_Color{255, 255, 255, 255}));
            // The rim picture reaches "outline" pixels further on each side, so the white glyph is
            // shifted by that much to sit in its middle.
            if (glyph.image && white) composite(*glyph.image, *white, m_options.outline, m_options.outline);
        }
        m_glyphs.push_back(glyph);
    }
    return true;
}

void BitmapFontMaker::addIcon(char32_t id, const IntrusivePtr<engine::Image>& icon) {
    // Leaves one pixel free on both sides. With a line height of 44, an icon 30 high gets yOffset
    // 7; one taller than the line gets a negative offset.
    Glyph glyph{id, icon, 0, 0, 1, (m_lineHeight - icon->getHeight()) / 2, icon->getWidth() + 2};
    m_glyphs.push_back(glyph);
}

bool BitmapFontMaker::packPage() {
    AtlasPacker packer;
    // The decimal code point serves as the picture's name and leads each placement back to its
    // glyph below. Glyphs without a picture stay at 0, 0.
    for (const Glyph& glyph : m_glyphs)
        if (glyph.image) packer.add(std::to_string(uint32_t(glyph.id)), glyph.image);
    if (!packer.pack()) return false;
    for (const AtlasPacker::Placement& placement : packer.getPlacements()) {
        auto glyph = std::find_if(m_glyphs.begin(), m_glyphs.end(),
                                  [&](const Glyph& g) { return std::to_string(uint32_t(g.id)) == placement.name; });
        glyph->x = placement.x;
        glyph->y = placement.y;
    }
    m_page = packer.composeImage();
    return true;
}

// Reads the size of m_page, so make() must have succeeded first.
std::string BitmapFontMaker::description(const std::string& pageFile) const {
    std::ostringstream out;
    std::string face = std::filesystem::path(m_options.fontPath).stem().string();
    out << "info face=\"" << face << "\" size=" << m_options.pointSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << m_lineHeight << " base=" << m_base << " scaleW=" << m_page->getWidth()
        << " scaleH=" << m_page->getHeight() << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << m_glyphs.size() << "\n";
    for (const Glyph& g : m_glyphs) {
        int width = g.image ? g.image->getWidth() : 0;
        int height = g.image ? g.image->getHeight() : 0;
        out << "char id=" << uint32_t(g.id) << " x=" << g.x << " y=" << g.y << " width=" << width
            << " height=" << height << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset
            << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
    }
    return out.str();
}

bool BitmapFontMaker::write(const std::string& folder, const std::string& name) const {
    if (!m_page) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<uint8_t> png = m_page->encodePng();
    std::ofstream page(folder + "/" + name + ".png", std::ios::binary | std::ios::trunc);
    page.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // An empty encoding counts as a failure too, and no description is written for such a page.
    if (png.empty() || !page) {
        engine::log("BitmapFontMaker: cannot write %s/%s.png", folder.c_str(), name.c_str());
        return false;
    }
    return writeText(folder + "/" + name + ".fnt", description(name + ".png"));
}

}  // namespace tools
