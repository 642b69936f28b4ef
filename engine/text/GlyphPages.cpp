/*
 * Packs glyph pictures into square textures whose pixels are also kept in memory. A place is
 * reserved first, then written, which widens the page's range of changed rows; the upload sends
 * that range and empties it. Places are not given back one by one.
 */
#include "engine/text/GlyphPages.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// One pixel of clear space around each glyph keeps linear filtering from bleeding neighbours in.
constexpr int PADDING = 1;

}  // namespace

// Fills the current shelf from left to right. At shelfX 1000 a glyph 23 wide still fits (1000 + 23
// + 1 = 1024), while one 24 wide starts a new shelf below the tallest glyph of this one. Only the
// last page is tried, and pageIndex is set only on success.
Rect GlyphPages::allocate(int width, int height, int& pageIndex) {
    if (width + PADDING > PAGE_SIZE || height + PADDING > PAGE_SIZE) {
        log("GlyphPages: glyph of %dx%d pixels does not fit a page", width, height);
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
        // addPage may move the vector's storage, so the pointer is taken again.
        page = &m_pages.back();
    }
    Rect place(float(page->shelfX + PADDING), float(page->shelfY + PADDING), float(width), float(height));
    page->shelfX += width + PADDING;
    // A taller glyph may still raise the current shelf, because nothing lies below it yet.
    page->shelfHeight = std::max(page->shelfHeight, height + PADDING);
    pageIndex = int(m_pages.size() - 1);
    return place;
}

void GlyphPages::write(int pageIndex, const Rect& place, const uint8_t* coverage, int pitch, int stride) {
    Page& page = m_pages[size_t(pageIndex)];
    std::vector<uint8_t>& pixels = page.texture->editPixels();
    const int x0 = int(place.origin.x), y0 = int(place.origin.y);
    const int width = int(place.size.width), height = int(place.size.height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = coverage + y * pitch;
        uint8_t* out = pixels.data() + (size_t(y0 + y) * PAGE_SIZE + size_t(x0)) * 4;
        // White, premultiplied: every channel is the coverage.
        for (int x = 0; x < width; ++x) std::fill_n(out + x * 4, 4, row[x * stride]);
    }
    // The range is the union of all writes, with dirtyBottom one past the last row: rows 1 to 20
    // and 40 to 59 give 1 and 60.
    page.dirtyTop = std::min(page.dirtyTop, y0);
    page.dirtyBottom = std::max(page.dirtyBottom, y0 + height);
}

void GlyphPages::addPage() {
    Page page;
    page.texture = make_intrusive<Texture2D>();
    // Zero bytes are transparent, so the padding around glyphs adds no colour.
    page.texture->initWithPixels(std::vector<uint8_t>(size_t(PAGE_SIZE) * PAGE_SIZE * 4, 0), PAGE_SIZE, PAGE_SIZE, true);
    m_pages.push_back(std::move(page));
}

void GlyphPages::uploadChanges() {
    for (Page& page : m_pages) {
        if (page.dirtyTop >= page.dirtyBottom) continue;
        uint32_t name = page.texture->getName();
        if (name != 0 && GLContext::isCurrent()) {
            glBindTexture(GL_TEXTURE_2D, name);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const uint8_t* rows = page.texture->getPixels().data() + size_t(page.dirtyTop) * PAGE_SIZE * 4;
            // Full-width rows lie back to back in memory, so one call can send them; OpenGL ES 2.0
            // has no row length setting for narrower parts.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, PAGE_SIZE, page.dirtyBottom - page.dirtyTop, GL_RGBA,
                            GL_UNSIGNED_BYTE, rows);
        }
        // A page not uploaded yet takes all its pixels at its first draw.
        page.dirtyTop = PAGE_SIZE;
        page.dirtyBottom = 0;
    }
}

}  // namespace engine
