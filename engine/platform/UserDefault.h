// A small key/value store of user settings (strings, integers, booleans, floats) kept in an
// XML file; changes reach the file on `flush()`.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();

    // Switches to the file at `path`, loading the values it holds (none when it is missing;
    // a damaged file is logged and ignored). An empty path keeps values in memory only.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return m_path; }

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void deleteValueForKey(const std::string& key) { m_values.erase(key); }

    // Writes every value to the file; false (logged) when it cannot be written.
    bool flush() const;

private:
    UserDefault() = default;
    // The stored text, or null when the key is absent.
    const std::string* find(const std::string& key) const;

    std::string m_path;
    std::map<std::string, std::string> m_values;
};

}  // namespace engine
