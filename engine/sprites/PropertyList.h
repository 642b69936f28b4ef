// Reads the flat settings dictionary of an Apple-style property list (a particle
// description, for one): the scalar values of the top-level dict, as text by key.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class PropertyList {
public:
    // Key → value text. <real>/<integer>/<string> keep their text, <true/>/<false/> become
    // "true"/"false"; nested dicts and arrays are skipped.
    using Dictionary = std::map<std::string, std::string>;

    // The top-level dict of `text`, or nothing (and one log line naming `origin`) when the
    // text is not a property list with a dict at its top.
    static std::optional<Dictionary> parseDictionary(const std::string& text, const std::string& origin);

    // The number stored under `key`, or `defaultValue` when absent or not a number.
    static float number(const Dictionary& dictionary, const std::string& key, float defaultValue = 0);
    static std::string string(const Dictionary& dictionary, const std::string& key);
};

}  // namespace engine
