/*
 * Fits label text to the stretch rule whenever the string changes, and remembers the first
 * non-empty string as the source for translation. Construction registers the object with the
 * language observer under its own address and destruction removes it. On a language switch the
 * source string is macro-expanded, translated and sent back through setString, which leaves the
 * source alone because it is already set.
 */
#include "framework/widgets/Text.h"

#include <cstdint>

#include "framework/loader/xmlLoader.h"
#include "framework/resources/LanguageChange.h"
#include "framework/resources/LanguageHook.h"

namespace {
const char* const kFallbackSystemFont = "Arial";
const float kFallbackSystemFontSize = 27;
}  // namespace

Text::Text() { useLocation(true); }

Text::~Text() { useLocation(false); }

bool Text::init() { return Label::init(); }

bool Text::init(const std::string& font, const std::string& text, float width, engine::TextHAlignment alignment,
                const engine::Vec2& imageOffset) {
    if (!Label::init()) return false;
    if (!font.empty() && setBMFontFilePath(font, imageOffset)) {
        setMaxLineWidth(width);
    } else {
        // The qualified call goes straight to the label, so m_systemFontName keeps its own value.
        Label::setSystemFontName(kFallbackSystemFont);
        setSystemFontSize(kFallbackSystemFontSize);
    }
    setString(text);
    setHorizontalAlignment(alignment);
    return true;
}

void Text::setString(const std::string& text) {
    if (m_sourceString.empty()) m_sourceString = text;
    Label::setString(text);
    strechNode(this, m_strech);
}

void Text::useLocation(bool on) {
    const auto key = reinterpret_cast<std::intptr_t>(this);
    if (on) {
        languageChangeObserver().add(key, [this] { onChangeLocalisation(); });
    } else {
        languageChangeObserver().remove(key);
    }
}

void Text::onChangeLocalisation() {
    if (hasBMFont()) setBMFontFilePath(getBMFontFilePath());
    setString(languageString(xmlLoader::macros::parse(m_sourceString)));
}

void Text::setTTFFontName(const std::string& name) {
    m_ttfFontName = name;
    applyTTFConfig();
}

void Text::setSystemFontName(const std::string& name) {
    m_systemFontName = name;
    applySystemFont();
}

void Text::setFontSize(unsigned size) {
    m_fontSize = size;
    // A TTF font takes precedence over a system font; under a bitmap font with no TTF name the
    // size is only stored.
    if (!m_ttfFontName.empty()) {
        applyTTFConfig();
    } else if (!m_systemFontName.empty() && !hasBMFont()) {
        applySystemFont();
    }
}

void Text::applySystemFont() { setSystemFont(m_systemFontName, static_cast<float>(m_fontSize)); }

void Text::applyTTFConfig() {
    engine::TTFConfig config;
    config.fontFilePath = m_ttfFontName;
    config.fontSize = static_cast<float>(m_fontSize);
    setTTFConfig(config);
    // Going to Label directly keeps this refresh from being taken as the source string.
    Label::setString(getString());
}
