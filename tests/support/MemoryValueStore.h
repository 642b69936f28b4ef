// A user value store kept in memory, so tests see and preset the stored values directly.
#pragma once

#include <map>
#include <string>

#include "framework/core/UserValueStore.h"

class MemoryValueStore : public UserValueStore {
public:
    std::string getValue(const std::string& key) const override {
        auto it = values.find(key);
        return it != values.end() ? it->second : "";
    }
    void setValue(const std::string& key, const std::string& value) override { values[key] = value; }

    std::map<std::string, std::string> values;
};
