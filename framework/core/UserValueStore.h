// The seam through which framework helpers read and write string values of the current profile.
#pragma once

#include <string>

class UserValueStore {
public:
    virtual ~UserValueStore() = default;
    // The stored value, "" when there is none.
    virtual std::string getValue(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const std::string& value) = 0;
};

// Installs the store the helpers use (not owned); null removes it.
void setUserValueStore(UserValueStore* store);
// The installed store, or null.
UserValueStore* userValueStore();
