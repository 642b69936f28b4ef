/*
 * Loads translation tables, picks a language and turns keys into text. Each table row becomes a
 * key with one text per language column, and the "id" row names the columns. Choosing a language
 * resolves its code to a column, stores it, updates the locale macros and notifies observers.
 * Lookups then read that column and expand macros and nested keys. Tables and aliases must be
 * loaded before a language is chosen.
 */
#include "framework/resources/Language.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/UserValueStore.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/LanguageHook.h"

namespace {

const char* const kTablePaths[] = {"lang/languages.xml", "lang/languages_ext.xml"};
const char* const kSettingsPath = "lang/lang.xml";
const char* const kIdKey = "id";
const char* const kFallbackCode = "en";
const char* const kUserLanguageKey = "userlanguage";

// Kept outside the object, so it can be asked without touching an instance.
bool g_alive = false;

// Device languages the game has texts for, by ISO 639-1 code; Norwegian locales use any of three codes.
const std::map<std::string, std::string>& deviceLanguageCodes() {
    static const std::map<std::string, std::string> codes = {
        {"en", "en"}, {"zh", "ch"}, {"fr", "fr"}, {"it", "it"}, {"de", "de"}, {"es", "es"},
        {"nl", "nl"}, {"ru", "ru"}, {"ko", "ko"}, {"ja", "ja"}, {"hu", "hu"}, {"pt", "pt"},
        {"no", "no"}, {"nb", "no"}, {"nn", "no"}, {"pl", "pl"}, {"tr", "tr"}, {"uk", "uk"},
    };
    return codes;
}

// Skips comments and loose text, which would otherwise shift the column count.
std::vector<pugi::xml_node> childElements(pugi::xml_node node) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) elements.push_back(child);
    }
    return elements;
}

}  // namespace

Language::Language() { g_alive = true; }

Language::~Language() {
    // The installed function captures this object and must not be called after it is gone.
    setLanguageStringFunction(nullptr);
    g_alive = false;
}

bool Language::isLife() { return g_alive; }

void Language::onCreate() {
    // Loading comes first, so rows and column are in place before others can ask for strings
    // through the hook.
    load();
    setLanguageStringFunction([this](const std::string& key) { return string(key); });
}

void Language::load() {
    for (const char* path : kTablePaths) loadPacks(path);
    loadSettings(kSettingsPath);
    chooseStartLanguage();
}

void Language::loadPacks(const std::string& path) {
    // The tables are plain XML files, read as they are.
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    pugi::xml_node rows = doc.document_element();
    if (!rows.first_child()) {
        engine::log("WARNING!!! Language wasnt loaded. Cannot open laguages path [%s]", path.c_str());
        return;
    }
    for (pugi::xml_node row : childElements(rows)) loadRow(row);
}

// With an id row of id, en, fr the stored texts are en and fr, so fr is column 1. Every other row
// must list its texts in that order; an empty cell keeps its place as an empty text.
void Language::loadRow(pugi::xml_node row) {
    const std::vector<pugi::xml_node> cells = childElements(row);
    if (cells.empty()) return;
    // A later file's row replaces the whole row of an earlier one.
    std::vector<std::string>& texts = m_rows[cells.front().child_value()];
    texts.clear();
    for (size_t i = 1; i < cells.size(); ++i) texts.emplace_back(cells[i].child_value());
}

void Language::loadSettings(const std::string& path) {
    std::shared_ptr<pugi::xml_document> doc = loadDoc(path);
    pugi::xml_node settings = doc->document_element();
    m_defaultCode = settings.attribute("default").as_string(kFallbackCode);
    m_forceCode = settings.attribute("force").as_string();
    for (pugi::xml_node alias : childElements(settings)) {
        pugi::xml_attribute definition = alias.first_attribute();
        // The first attribute's name is the alias and its value the code it stands for. When an
        // alias is defined twice, the first definition stays.
        if (definition) m_aliases.emplace(definition.name(), definition.value());
    }
}

// The order of preference is the stored choice, a forced code that has a column, the device's
// language, then the default. A stored code without a column ends at the fallback code in set(),
// not at the device's language.
void Language::chooseStartLanguage() {
    const UserValueStore* store = userValueStore();
    const std::string stored = store ? store->getValue(kUserLanguageKey) : "";
    if (!stored.empty()) {
        set(stored);
    } else if (getLanguageIndex(m_forceCode) == -1) {
        const std::string device = codeForDeviceLanguage(engine::Device::getLanguageCode());
        set(device.empty() ? m_defaultCode : device);
    } else {
        set(m_forceCode);
    }
}

std::string Language::codeForDeviceLanguage(const std::string& deviceLanguage) {
    auto it = deviceLanguageCodes().find(deviceLanguage);
    return it != deviceLanguageCodes().end() ? it->second : "";
}

// An alias is followed one step only. The resolved code is written on success alone, so on -1 the
// caller's string is untouched.
int Language::getLanguageIndex(const std::string& code, std::string* resolved) const {
    auto ids = m_rows.find(kIdKey);
    if (ids == m_rows.end()) return -1;
    auto alias = m_aliases.find(code);
    const std::string& used = alias != m_aliases.end() ? alias->second : code;
    for (size_t column = 0; column < ids->second.size(); ++column) {
        if (ids->second[column] != used) continue;
        if (resolved) *resolved = used;
        return static_cast<int>(column);
    }
    return -1;
}

void Language::set(const std::string& code) {
    if (m_rows.empty()) return;
    std::string resolved;
    const int column = getLanguageIndex(code, &resolved);
    if (column == -1) {
        // The check ends the recursion: when the fallback code has no column either, the current
        // language stays as it was.
        if (code != kFallbackCode) set(kFallbackCode);
        return;
    }
    // Stored in the profile, saved by whoever saves the user data.
    if (UserValueStore* store = userValueStore()) store->setValue(kUserLanguageKey, resolved);
    xmlLoader::macros::set("LOCALE", resolved);
    xmlLoader::macros::set("LOCALE_DIR", resolved + "/");
    m_current = resolved;
    m_column = column;
    // Sent last, so observers that fetch strings again already get the new column and macros.
    observer().pushevent();
}

const std::string* Language::entry(std::string_view key) const {
    auto row = m_rows.find(key);
    // A row shorter than the id row has no text for the later columns and counts as missing. A
    // negative column would pass this test; string() rules it out beforehand.
    if (row == m_rows.end() || m_column >= static_cast<int>(row->second.size())) return nullptr;
    return &row->second[m_column];
}

std::string Language::string(const std::string& key, int depth) const {
    // Depth drops with each translation followed, which stops rows that refer to each other in a
    // circle. At depth 1 a key with a row still gives its text with macros expanded, but #keys#
    // inside it stay as written. Before any language is set, keys come back unchanged.
    if (depth <= 0 || m_column < 0) return key;
    // A key with a row gives its translation, which may hold macros and further #keys# itself.
    if (const std::string* text = entry(key)) return string(xmlLoader::macros::parse(*text), depth - 1);
    return translateEmbeddedKeys(key, depth);
}

// Each pair of # marks encloses a key: "Buy #gold# now" becomes "Buy ", the text of gold, and "
// now". A key without a row passes through here too and comes back as it is when it holds no pair.
std::string Language::translateEmbeddedKeys(std::string_view text, int depth) const {
    std::string result;
    size_t open = 0;
    size_t close = 0;
    while ((open = text.find('#')) != std::string_view::npos &&
           (close = text.find('#', open + 1)) != std::string_view::npos) {
        result.append(text.substr(0, open));
        result += string(std::string(text.substr(open + 1, close - open - 1)), depth - 1);
        // Both marks are consumed, so a closing # cannot open the next key: in "a#b#c#d" only b is
        // looked up and "c#d" is copied as it stands.
        text.remove_prefix(close + 1);
    }
    result.append(text);
    return result;
}
