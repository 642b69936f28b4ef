// The global macro table and the "##name##" expansion.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

const std::string kDelimiter = "##";
// An expansion is cut off once its text or its number of substitutions passes these.
const size_t kMaxExpandedLength = 1 << 16;
// Needed beside the length limit: macros that each name the next one twice form no cycle, yet
// double the work at every level even if the text stays short.
const int kMaxSubstitutions = 10000;

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> macros;
    return macros;
}

// One parse call: the names being expanded (outermost first) and whether it has been cut off.
class Expansion {
public:
    // Replaces the first delimited name until none is left, expanding its value before putting it
    // in. With a set to "x##b##" and b to "1", "##a##!" becomes "x1!". An opening delimiter
    // without a closing one stays as text.
    std::string expand(std::string text) {
        while (!m_stopped) {
            const size_t open = text.find(kDelimiter);
            if (open == std::string::npos) break;
            const size_t close = text.find(kDelimiter, open + kDelimiter.size());
            if (close == std::string::npos) break;
            const std::string name = text.substr(open + kDelimiter.size(), close - open - kDelimiter.size());
            if (!enter(name, text.size())) break;
            const std::string replacement = expand(xmlLoader::macros::get(name));
            m_active.pop_back();
            text.replace(open, close + kDelimiter.size() - open, replacement);
        }
        return text;
    }

private:
    bool enter(const std::string& name, size_t length) {
        const bool cycle = std::find(m_active.begin(), m_active.end(), name) != m_active.end();
        if (cycle || length > kMaxExpandedLength || ++m_substitutions > kMaxSubstitutions) {
            engine::log("macros: expansion of [%s] refers back to itself or grows without end; stopped", name.c_str());
            // The nested calls share this flag, so they all end and leave the remaining names
            // unexpanded: a macro a holding "##a##" comes back as "##a##".
            m_stopped = true;
            return false;
        }
        m_active.push_back(name);
        return true;
    }

    std::vector<std::string> m_active;
    int m_substitutions = 0;
    bool m_stopped = false;
};

}  // namespace

void xmlLoader::macros::set(const std::string& name, const std::string& value) { table()[name] = value; }

std::string xmlLoader::macros::get(const std::string& name) {
    auto it = table().find(name);
    // An unknown name stands for itself, so "##foo##" expands to "foo".
    return it != table().end() ? it->second : name;
}

void xmlLoader::macros::erase(const std::string& name) { table().erase(name); }

void xmlLoader::macros::clear() { table().clear(); }

std::string xmlLoader::macros::parse(const std::string& text) {
    if (text.find(kDelimiter) == std::string::npos) return text;
    // A fresh Expansion starts each call with no active names and a zero count.
    return Expansion().expand(text);
}
