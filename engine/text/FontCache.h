// The process-wide cache of opened TrueType fonts, keyed by file and point size, shared by
// every label so a font file is opened once per size.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

struct _TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache& getInstance();

    // The font at `path` in `pointSize`, or null (logged once) when it cannot be opened.
    _TTF_Font* getFont(const std::string& path, int pointSize);
    // The width in pixels of one line of UTF-8 text in `font` (one of this cache's fonts), 0 when
    // it cannot be measured. Measurements are remembered: labels built from descriptions measure
    // the same few strings again and again, and shaping them is costly.
    int textWidth(_TTF_Font* font, const std::string& text);
    // The file a font name stands for through the file lookup, or the name itself when it finds
    // nothing. Found files are remembered until the search paths or roots change: every label
    // lays out through this, and each lookup asks the disk.
    const std::string& fontFile(const std::string& name);
    // Closes every font and forgets their measurements; labels measure again with freshly opened fonts.
    void clear();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

private:
    FontCache() = default;
    ~FontCache();
    bool ensureInitialised();

    // Failed opens are kept as null so a missing font is reported only once.
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    // Widths by font, then by text; a font's table is dropped when it grows past a bound, so
    // ever-changing texts (counters) cannot make it grow without end.
    std::unordered_map<_TTF_Font*, std::unordered_map<std::string, int>> m_widths;
    // Found font files by name, for one FileUtils generation.
    std::unordered_map<std::string, std::string> m_files;
    uint64_t m_filesGeneration = 0;
    bool m_initialised = false;
    bool m_initFailed = false;
};

}  // namespace engine
