// The metrics of an AngelCode bitmap font (.fnt, text format): line height, base line, page
// images, per-character rectangles and advances, and kerning pairs. Loaded files are cached.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {

struct BMFontChar {
    char32_t id = 0;
    Rect rect;  // in the page image, origin at its top-left
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration : public Ref {
public:
    // The cached configuration of the file at `path`, loading it on first use; null (logged)
    // when the file is missing or is not a bitmap-font description.
    static IntrusivePtr<BMFontConfiguration> getConfiguration(const std::string& path);
    static void clearCache();

    // Parses the text of a .fnt file; page files are taken relative to `path`'s folder.
    bool initWithText(std::string_view text, const std::string& path);
    bool init() { return true; }

    // The size the font was drawn at (from the "info" line); 0 when the file has none.
    float getFontSize() const { return m_fontSize; }
    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    const std::vector<std::string>& getPageFiles() const { return m_pageFiles; }
    const std::string& getPath() const { return m_path; }
    // Null for a character the font does not have.
    const BMFontChar* getChar(char32_t id) const;
    float getKerning(char32_t first, char32_t second) const;
    // Advance width of a line of UTF-8 text in the font's own size; characters it lacks add nothing.
    float measureWidth(std::string_view text) const;

private:
    void parseLine(std::string_view tag, const std::map<std::string, std::string, std::less<>>& fields);

    std::string m_path;
    float m_fontSize = 0;
    float m_lineHeight = 0;
    float m_base = 0;
    std::vector<std::string> m_pageFiles;
    std::unordered_map<char32_t, BMFontChar> m_chars;
    std::map<std::pair<char32_t, char32_t>, float> m_kerning;
    bool m_hasCommon = false;
};

}  // namespace engine
