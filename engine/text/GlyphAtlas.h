// The glyphs of one TrueType font at one point size and outline width, rasterised on first
// use into the page textures of the font file (GlyphPages), which every size and outline of
// the font shares with every label using it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/text/GlyphPages.h"

namespace engine {

class GlyphAtlas : public Ref {
public:
    // Where a glyph's picture lies and how it sits on the line.
    struct Glyph {
        int page = 0;
        Rect rect;  // pixels of the font's page, origin top-left
        // The picture's top-left corner relative to the pen on the line's top edge.
        float offsetX = 0, offsetY = 0;
        float advance = 0;
    };

    // The shared atlas of the font file at the size and outline (0 = the plain glyphs); null
    // when the font cannot be opened (logged by the font cache).
    static GlyphAtlas* get(const std::string& fontPath, int pointSize, int outline = 0);
    // Drops every atlas and the fonts' pages, together with their textures on the GL side.
    static void clearCache();
    static size_t getCacheSize();

    bool init(const std::string& fontPath, int pointSize, int outline);

    // The glyph of the character, rasterised now if it is new; null when it has no picture
    // and no advance.
    const Glyph* getGlyph(char32_t character);
    // Rasterises every character of the UTF-8 text not yet in the atlas.
    void addGlyphs(std::string_view text);
    // The pen adjustment between two characters.
    float getKerning(char32_t first, char32_t second) const;
    Texture2D* getPage(int page) const { return m_pages->getPage(page); }
    // Pages of the font file, shared with its other sizes and outlines.
    size_t getPageCount() const { return m_pages->getPageCount(); }
    size_t getGlyphCount() const { return m_glyphs.size(); }
    // Sends pixels rasterised since a page went to GL; pages not yet uploaded upload whole
    // at their first draw.
    void uploadChanges() { m_pages->uploadChanges(); }

private:
    Glyph rasterise(char32_t character);

    std::string m_fontPath;
    int m_pointSize = 0;
    int m_outline = 0;
    IntrusivePtr<GlyphPages> m_pages;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace engine
