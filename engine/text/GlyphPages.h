// The page textures that every glyph atlas of one font file packs its glyphs into, whatever
// their point size or outline: the labels of a font then draw from one texture, and a label
// with an outline or a glow batches with plain ones. Glyphs are placed in shelves (rows).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GlyphPages : public Ref {
public:
    // Large enough for the glyphs of several sizes and outlines of a font on one page.
    static constexpr int PAGE_SIZE = 1024;

    bool init() { return true; }

    // A free place of width × height pixels (origin top-left), opening a new page when the last
    // one is full; `page` says which. An empty rectangle when the glyph is larger than a page.
    Rect allocate(int width, int height, int& page);
    // Copies coverage rows (one byte a pixel, `pitch` bytes apart) into `place` of the page as
    // premultiplied white, and remembers the rows for the next upload.
    void write(int page, const Rect& place, const uint8_t* coverage, int pitch, int stride);

    Texture2D* getPage(int page) const { return m_pages[size_t(page)].texture.get(); }
    size_t getPageCount() const { return m_pages.size(); }
    // Sends rows written since a page went to GL; pages not yet uploaded upload whole at their
    // first draw.
    void uploadChanges();

private:
    struct Page {
        IntrusivePtr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        // Rows changed since the last upload.
        int dirtyTop = PAGE_SIZE, dirtyBottom = 0;
    };
    void addPage();

    std::vector<Page> m_pages;
};

}  // namespace engine
