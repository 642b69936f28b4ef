/*
 * Converts between the map and its text form; a comma inside a value travels as kCommaMark, so
 * split cannot cut the value.
 */
#include "framework/values/ParamCollection.h"

#include <algorithm>
#include <vector>

#include "framework/values/StringUtils.h"

void ParamCollection::parse(const std::string& text) {
    std::vector<std::string> entries;
    split(entries, text, ',');
    for (const std::string& entry : entries) {
        // The first colon alone separates: "a:b:c" gives key "a" and value "b:c". Without a colon,
        // substr takes the whole entry as key.
        const size_t colon = entry.find(':');
        std::string key = entry.substr(0, colon);
        if (key.empty()) continue;
        std::string value = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        std::replace(value.begin(), value.end(), kCommaMark, ',');
        (*this)[std::move(key)] = std::move(value);
    }
}

std::string ParamCollection::string() const {
    std::string text;
    bool first = true;
    for (const auto& [key, value] : *this) {
        if (!first) text += ',';
        first = false;
        text += key;
        if (value.empty()) continue;
        text += ':';
        const size_t start = text.size();
        text += value;
        // Starts at the value just appended, so the separators written before it stay commas.
        std::replace(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), ',', kCommaMark);
    }
    return text;
}
