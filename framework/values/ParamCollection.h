// A string key/value collection with the compact text form "key:value,key,key:value".
#pragma once

#include <map>
#include <string>

#include "framework/values/ValueConversions.h"

class ParamCollection : public std::map<std::string, std::string> {
public:
    ParamCollection() = default;
    explicit ParamCollection(const std::string& text) { parse(text); }

    // Adds the entries of the text form; a later entry replaces an earlier one of the same key.
    void parse(const std::string& text);
    // The text form: entries in key order, commas inside values written as the byte 0x01.
    std::string string() const;

    // The value of `key` (or `defaultValue` when absent) converted to T.
    template <class T = std::string>
    T get(const std::string& key, const std::string& defaultValue = "") const {
        auto it = find(key);
        return strTo<T>(it != end() ? it->second : defaultValue);
    }
    bool isExist(const std::string& key) const { return count(key) != 0; }

    // Stands for a comma inside a value in the text form.
    static constexpr char kCommaMark = '\x01';
};
