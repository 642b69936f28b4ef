/*
 * Keeps settings as text in a sorted map and converts them to numbers or booleans on reading.
 * setFilePath fills the map from XML, the setters change only memory, and flush writes the whole
 * map back. A getter falls back to the caller's default both when the key is absent and when its
 * text does not parse as the wanted type.
 */
#include "engine/platform/UserDefault.h"

#include <charconv>
#include <cstdio>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* ROOT = "userDefault";
constexpr const char* ENTRY = "entry";

template <class T>
T parseNumber(const std::string& text, T defaultValue) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits the type: "12" gives 12, while "12px", " 12", an
    // empty text or an overflowing value gives the default.
    return error == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}
}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault store;
    return store;
}

void UserDefault::setFilePath(const std::string& path) {
    m_path = path;
    // Values of the previous file are dropped even if the new one cannot be loaded, so call
    // flush() first to keep unsaved changes.
    m_values.clear();
    if (path.empty()) return;
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_file(path.c_str());
    // A missing file is normal before the first flush, so it is not logged.
    if (result.status == pugi::status_file_not_found) return;
    if (!result) {
        log("UserDefault: ignoring damaged file '%s': %s", path.c_str(), result.description());
        return;
    }
    for (pugi::xml_node entry : document.child(ROOT).children(ENTRY)) {
        // If a key occurs twice in the file, the later entry wins.
        m_values[entry.attribute("key").value()] = entry.attribute("value").value();
    }
}

const std::string* UserDefault::find(const std::string& key) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::string* value = find(key);
    return value ? parseNumber(*value, defaultValue) : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* value = find(key);
    if (!value) return defaultValue;
    // Only these exact words count: "1" or "True" gives the default.
    if (*value == "true") return true;
    if (*value == "false") return false;
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const std::string* value = find(key);
    return value ? parseNumber(*value, defaultValue) : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { m_values[key] = value; }
void UserDefault::setIntegerForKey(const std::string& key, int value) { m_values[key] = std::to_string(value); }
void UserDefault::setBoolForKey(const std::string& key, bool value) { m_values[key] = value ? "true" : "false"; }

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Shortest text that reads back as the same float.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is built from the range up to end.
    m_values[key] = error == std::errc() ? std::string(buffer, end) : "0";
}

// The document is built afresh from the map, so anything else in the old file is lost. Entries
// come out in key order. Without a path there is nothing to write, and that counts as success.
bool UserDefault::flush() const {
    if (m_path.empty()) return true;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(ROOT);
    for (const auto& [key, value] : m_values) {
        pugi::xml_node entry = root.append_child(ENTRY);
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    if (!document.save_file(m_path.c_str())) {
        log("UserDefault: cannot write '%s'", m_path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
