// The process-wide cache of opened TrueType fonts, keyed by file and point size, shared by
// every label so a font file is opened once per size.
#pragma once

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache& getInstance();

    // The font at `path` in `pointSize`, or null (logged once) when it cannot be opened.
    _TTF_Font* getFont(const std::string& path, int pointSize);
    // Closes every font; labels measure again with freshly opened fonts.
    void clear();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

private:
    FontCache() = default;
    ~FontCache();
    bool ensureInitialised();

    // Failed opens are kept as null so a missing font is reported only once.
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    bool m_initialised = false;
    bool m_initFailed = false;
};

}  // namespace engine
