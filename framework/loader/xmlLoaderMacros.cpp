// The global macro table and the "##name##" expansion.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"

namespace {

const std::string kDelimiter = "##";
// An expansion that keeps growing without a cycle (names that each double the one before) is
// cut off once its text or its number of substitutions passes these, scaled to the text given,
// so that long texts with many references still expand whole.
const size_t kMinLengthBound = 1 << 16;
const size_t kMinSubstitutionBound = 10000;
const size_t kGrowthFactor = 16;

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> macros;
    return macros;
}

// One parse call: the names being expanded (outermost first) and whether it has been cut off.
class Expansion {
public:
    explicit Expansion(size_t inputLength)
        : m_maxLength(std::max(kMinLengthBound, kGrowthFactor * inputLength)),
          m_maxSubstitutions(std::max(kMinSubstitutionBound, kGrowthFactor * inputLength)) {}

    // Replaces the first "##name##" by the expanded value and starts again, until no pair of
    // delimiters is left. The text before a replaced reference cannot change any more, and
    // neither can a replacement without a "#", so both go to the result at once and are not
    // searched again: long texts with many references expand in linear time.
    std::string expand(std::string text) {
        std::string done;
        size_t from = 0;
        while (!m_stopped) {
            const size_t open = text.find(kDelimiter, from);
            if (open == std::string::npos) break;
            const size_t close = text.find(kDelimiter, open + kDelimiter.size());
            if (close == std::string::npos) break;
            const std::string name = text.substr(open + kDelimiter.size(), close - open - kDelimiter.size());
            if (!enter(name, done.size() + text.size() - from)) break;
            const std::string replacement = expand(xmlLoader::macros::get(name));
            m_active.pop_back();
            done.append(text, from, open - from);
            from = close + kDelimiter.size();
            if (replacement.find('#') == std::string::npos) {
                done += replacement;
            } else {
                // A delimiter left in the replacement may pair with one after it.
                text = replacement + text.substr(from);
                from = 0;
            }
        }
        return done.append(text, from, std::string::npos);
    }

private:
    bool enter(const std::string& name, size_t length) {
        if (std::find(m_active.begin(), m_active.end(), name) != m_active.end()) {
            return stop(name, "refers back to itself");
        }
        if (length > m_maxLength || ++m_substitutions > m_maxSubstitutions) {
            return stop(name, "grows without end (no cycle, but past its length or substitution bound)");
        }
        m_active.push_back(name);
        return true;
    }

    bool stop(const std::string& name, const char* reason) {
        engine::log("macros: expansion of [%s] %s; stopped", name.c_str(), reason);
        m_stopped = true;
        return false;
    }

    const size_t m_maxLength;
    const size_t m_maxSubstitutions;
    std::vector<std::string> m_active;
    size_t m_substitutions = 0;
    bool m_stopped = false;
};

// The common case in one pass: every reference names a value without a "#", so nothing
// nests and nothing can lead back. False, with `out` to be thrown away, when a value holds a
// "#" or the text grows past the bound: the full expansion then reads the text again.
bool expandPlain(const std::string& text, std::string& out) {
    const size_t maxLength = std::max(kMinLengthBound, kGrowthFactor * text.size());
    const auto& macros = table();
    size_t from = 0;
    for (;;) {
        const size_t open = text.find(kDelimiter, from);
        if (open == std::string::npos) break;
        const size_t close = text.find(kDelimiter, open + kDelimiter.size());
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + kDelimiter.size(), close - open - kDelimiter.size());
        const auto found = macros.find(name);
        const std::string& value = found != macros.end() ? found->second : name;
        if (value.find('#') != std::string::npos) return false;
        out.append(text, from, open - from);
        out += value;
        from = close + kDelimiter.size();
        if (out.size() + text.size() - from > maxLength) return false;
    }
    out.append(text, from, std::string::npos);
    return true;
}

}  // namespace

void xmlLoader::macros::set(const std::string& name, const std::string& value) { table()[name] = value; }

std::string xmlLoader::macros::get(const std::string& name) {
    auto it = table().find(name);
    return it != table().end() ? it->second : name;
}

void xmlLoader::macros::erase(const std::string& name) { table().erase(name); }

void xmlLoader::macros::clear() { table().clear(); }

std::string xmlLoader::macros::parse(const std::string& text) {
    if (text.find(kDelimiter) == std::string::npos) return text;
    if (std::string plain; expandPlain(text, plain)) return plain;
    return Expansion(text.size()).expand(text);
}
