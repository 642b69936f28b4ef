// Draws the glyphs of a TrueType font into a bitmap-font page and writes it as an
// AngelCode text description (.fnt) beside the page PNG; chosen characters can be icons.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/render/Image.h"

namespace tools {

class BitmapFontMaker {
public:
    struct Options {
        std::string fontPath;
        int pointSize = 32;
        int outline = 2;  // dark rim around the white glyphs, in pixels; 0 for none
        std::string characters;  // UTF-8, each drawn once
    };

    explicit BitmapFontMaker(Options options) : m_options(std::move(options)) {}

    // `character` is drawn as `icon` (as it is, centred on the line) instead of the font's glyph.
    void setIcon(char32_t character, IntrusivePtr<engine::Image> icon);

    // Renders every character and packs the page. False (logged) when the font cannot be
    // opened or the glyphs do not fit.
    bool make();

    const IntrusivePtr<engine::Image>& getPage() const { return m_page; }
    // The .fnt text naming `pageFile` as its only page.
    std::string description(const std::string& pageFile) const;
    // Writes `<folder>/<name>.fnt` and `<folder>/<name>.png`; false (logged) on failure.
    bool write(const std::string& folder, const std::string& name) const;

private:
    struct Glyph {
        char32_t id = 0;
        IntrusivePtr<engine::Image> image;  // null for blank characters such as the space
        int x = 0, y = 0;                   // in the page
        int xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    bool renderGlyphs();
    void addIcon(char32_t id, const IntrusivePtr<engine::Image>& icon);
    bool packPage();

    Options m_options;
    std::map<char32_t, IntrusivePtr<engine::Image>> m_icons;
    std::vector<Glyph> m_glyphs;
    IntrusivePtr<engine::Image> m_page;
    int m_lineHeight = 0;
    int m_base = 0;
};

}  // namespace tools
