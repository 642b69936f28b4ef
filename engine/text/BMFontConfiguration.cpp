/*
 * Reads bitmap-font descriptions line by line: each line is split into a tag and its fields, and
 * the tag decides which metrics the fields fill. Lines with other tags are ignored. Configurations
 * that parse are cached by resolved path, and text measuring then works from the character and
 * kerning tables alone.
 */
#include "engine/text/BMFontConfiguration.h"

#include <charconv>

#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// Keyed by full path, so different names that resolve to the same file share one configuration.
std::map<std::string, IntrusivePtr<BMFontConfiguration>>& cache() {
    static std::map<std::string, IntrusivePtr<BMFontConfiguration>> configurations;
    return configurations;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits `line` into its tag and key=value fields; quoted values may hold spaces.
std::string_view splitLine(std::string_view line, Fields& fields) {
    // A line such as `char id=65 x=2` returns "char" and fills id with "65" and x with "2". The
    // returned tag is a view into `line`, so it is valid only while that text lives.
    size_t i = 0;
    auto skipSpaces = [&] { while (i < line.size() && isSpace(line[i])) ++i; };
    skipSpaces();
    size_t tagStart = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    std::string_view tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i])) ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // A word with no '=' after it is dropped. Here `i` stands on a space or at the end, so the
        // next round moves on or stops.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. `i` then ends one past the line's
            // size, which is why the end test above uses >=.
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && !isSpace(line[i])) ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        fields[key] = std::move(value);
    }
    return tag;
}

float number(const Fields& fields, std::string_view key) {
    auto found = fields.find(key);
    if (found == fields.end()) return 0;
    float value = 0;
    const std::string& text = found->second;
    // Reading stops at the first character that doesn't fit, so "12px" gives 12. Text that is no
    // number leaves the 0 in place, the same result as a missing field.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
    // a bare name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

IntrusivePtr<BMFontConfiguration> BMFontConfiguration::getConfiguration(const std::string& path) {
    const FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) {
        log("BMFontConfiguration: cannot find '%s'", path.c_str());
        return nullptr;
    }
    auto found = cache().find(fullPath);
    if (found != cache().end()) return found->second;
    IntrusivePtr<BMFontConfiguration> configuration = make_intrusive<BMFontConfiguration>();
    if (!configuration->initWithText(files.getStringFromFile(fullPath), fullPath)) {
        log("BMFontConfiguration: '%s' is not a bitmap-font description", path.c_str());
        return nullptr;
    }
    // Stored only after a successful parse, so a file that failed is read and logged again on the
    // next request.
    cache()[fullPath] = configuration;
    return configuration;
}

// Configurations still referenced elsewhere stay alive; the next request for the same file builds
// a separate object.
void BMFontConfiguration::clearCache() { cache().clear(); }

bool BMFontConfiguration::initWithText(std::string_view text, const std::string& path) {
    m_path = path;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. `start` then becomes one past the text's size, which
        // ends the loop.
        if (end == std::string_view::npos) end = text.size();
        Fields fields;
        std::string_view tag = splitLine(text.substr(start, end - start), fields);
        parseLine(tag, fields);
        start = end + 1;
    }
    // A positive line height from a "common" line is all that is required; a font without
    // characters or pages still counts as valid.
    return m_hasCommon && m_lineHeight > 0;
}

void BMFontConfiguration::parseLine(std::string_view tag, const Fields& fields) {
    if (tag == "info") {
        // Some generators write the size negated to mean "match character height".
        float size = number(fields, "size");
        m_fontSize = size < 0 ? -size : size;
    } else if (tag == "common") {
        m_lineHeight = number(fields, "lineHeight");
        m_base = number(fields, "base");
        m_hasCommon = true;
    } else if (tag == "page") {
        auto id = clampedCast<size_t>(number(fields, "id"));
        auto file = fields.find("file");
        // The bound keeps a wild id from forcing a huge resize: the list can reach 1025 entries at
        // most.
        if (file == fields.end() || id > 1024) return;
        // Pages may come in any order. If id 2 comes first, the list grows to three entries, with
        // 0 and 1 empty until their own lines arrive.
        if (m_pageFiles.size() <= id) m_pageFiles.resize(id + 1);
        m_pageFiles[id] = folderOf(m_path) + file->second;
    } else if (tag == "char") {
        BMFontChar character;
        character.id = clampedCast<char32_t>(number(fields, "id"));
        character.rect = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"), number(fields, "height"));
        character.xOffset = number(fields, "xoffset");
        character.yOffset = number(fields, "yoffset");
        character.xAdvance = number(fields, "xadvance");
        character.page = clampedCast<int>(number(fields, "page"));
        // A later line with the same id replaces the earlier one.
        m_chars[character.id] = character;
    } else if (tag == "kerning") {
        auto first = clampedCast<char32_t>(number(fields, "first"));
        auto second = clampedCast<char32_t>(number(fields, "second"));
        // The pair is ordered, so the amount for A then V says nothing about V then A.
        m_kerning[{first, second}] = number(fields, "amount");
    }
}

const BMFontChar* BMFontConfiguration::getChar(char32_t id) const {
    auto found = m_chars.find(id);
    // The pointer refers to the entry inside the table, so it must not outlive this configuration.
    return found == m_chars.end() ? nullptr : &found->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    auto found = m_kerning.find({first, second});
    return found == m_kerning.end() ? 0.f : found->second;
}

float BMFontConfiguration::measureWidth(std::string_view text) const {
    float width = 0;
    char32_t previous = 0;
    for (char32_t id : utf8::decode(text)) {
        const BMFontChar* character = getChar(id);
        // Skipping leaves `previous` alone, so the characters on either side of a missing one are
        // kerned as neighbours.
        if (!character) continue;
        // Zero means that no character has been counted yet. Two characters with advances 10 and 8
        // and a kerning of -1 measure 10 - 1 + 8 = 17.
        if (previous) width += getKerning(previous, id);
        width += character->xAdvance;
        previous = id;
    }
    return width;
}

}  // namespace engine
