/*
 * Opens fonts on demand through SDL_ttf, starting the library at the first valid request, and
 * remembers fonts, text widths and resolved file names. The three tables are emptied together by
 * clear(), after which font pointers handed out earlier are no longer usable.
 */
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Fonts have to be closed while the library is still running, so this comes before TTF_Quit.
    clear();
    if (m_initialised) TTF_Quit();
}

bool FontCache::ensureInitialised() {
    if (m_initialised) return true;
    // A failed start is final for the process: it is logged once and not tried again.
    if (m_initFailed) return false;
    if (TTF_Init() != 0) {
        m_initFailed = true;
        log("FontCache: cannot start the font library: %s", TTF_GetError());
        return false;
    }
    m_initialised = true;
    return true;
}

TTF_Font* FontCache::getFont(const std::string& path, int pointSize) {
    if (pointSize <= 0 || !ensureInitialised()) return nullptr;
    auto key = std::make_pair(path, pointSize);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font) log("FontCache: cannot open font '%s' at size %d: %s", path.c_str(), pointSize, TTF_GetError());
    m_fonts.emplace(std::move(key), font);
    return font;
}

int FontCache::textWidth(TTF_Font* font, const std::string& text) {
    constexpr size_t kMaxWidthsPerFont = 4096;
    if (!font || text.empty()) return 0;
    auto& widths = m_widths[font];
    if (auto known = widths.find(text); known != widths.end()) return known->second;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) width = 0;
    // The whole table is dropped at 4096 entries, just before inserting, so it restarts with this
    // one text. A failed measurement is remembered too, as 0.
    if (widths.size() >= kMaxWidthsPerFont) widths.clear();
    widths.emplace(text, width);
    return width;
}

const std::string& FontCache::fontFile(const std::string& name) {
    const uint64_t generation = FileUtils::getInstance().getGeneration();
    if (generation != m_filesGeneration) {
        m_files.clear();
        m_filesGeneration = generation;
    }
    if (auto known = m_files.find(name); known != m_files.end()) return known->second;
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(name);
    // Names that find nothing are looked up again, so a font that appears later is found.
    if (fullPath.empty()) return name;
    return m_files.emplace(name, std::move(fullPath)).first->second;
}

void FontCache::clear() {
    for (auto& [key, font] : m_fonts) {
        if (font) TTF_CloseFont(font);
    }
    m_fonts.clear();
    // Widths are keyed by font address, which a font opened later may reuse, so they must go when
    // the fonts do.
    m_widths.clear();
    m_files.clear();
}

}  // namespace engine
