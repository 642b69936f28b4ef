/*
 * Parses a property list once into a map of text values and leaves conversion to the lookups,
 * which search that map by key. A value of the wrong kind therefore shows up only when it is asked
 * for, as the caller's default.
 */
#include "engine/sprites/PropertyList.h"

#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::optional<std::string> scalarText(const pugi::xml_node& value) {
    std::string_view kind = value.name();
    if (kind == "real" || kind == "integer" || kind == "string") return std::string(value.text().get());
    // These elements carry their value in the tag name and have no text to read.
    if (kind == "true" || kind == "false") return std::string(kind);
    return std::nullopt;
}
}  // namespace

std::optional<PropertyList::Dictionary> PropertyList::parseDictionary(const std::string& text,
                                                                      const std::string& origin) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    pugi::xml_node top = document.child("plist").child("dict");
    if (!result || !top) {
        log("PropertyList: '%s' is not a property list with a dict: %s", origin.c_str(),
            result ? "no top-level dict" : result.description());
        return std::nullopt;
    }
    Dictionary dictionary;
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        // A value belongs to the key directly before it. Containers give no scalar, so their key
        // stays absent, and a repeated key keeps its last scalar.
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        if (std::optional<std::string> scalar = scalarText(value)) dictionary[key.text().get()] = *scalar;
    }
    return dictionary;
}

float PropertyList::number(const Dictionary& dictionary, const std::string& key, float defaultValue) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return defaultValue;
    const char* begin = found->second.c_str();
    char* end = nullptr;
    float value = std::strtof(begin, &end);
    // strtof leaves `end` at `begin` when it converts nothing. Text after a number is ignored, so
    // "12px" reads as 12.
    return end == begin ? defaultValue : value;
}

std::string PropertyList::string(const Dictionary& dictionary, const std::string& key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second;
}

}  // namespace engine
