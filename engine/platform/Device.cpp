/*
 * Decides the game's language. An override, held for the whole process in a function-local static,
 * wins while it is not empty; otherwise the environment is read again on each call, so a detected
 * language is not remembered.
 */
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
constexpr const char* DEFAULT_LANGUAGE = "en";

std::string& overriddenLanguage() {
    static std::string code;
    return code;
}

std::string languageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable that is set decides, as for the C library's own lookup.
        std::string code = Device::languageFromLocale(value);
        // A deciding variable without a language ends the search too: LC_ALL=C with LANG=ru_RU
        // gives "en", not "ru".
        return code.empty() ? DEFAULT_LANGUAGE : code;
    }
    return DEFAULT_LANGUAGE;
}
}  // namespace

std::string Device::getLanguageCode() {
    if (!overriddenLanguage().empty()) return overriddenLanguage();
    return languageFromEnvironment();
}

void Device::setLanguage(const std::string& code) { overriddenLanguage() = code; }

std::string Device::languageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // The cast matters because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") return "";
    return code;
}

}  // namespace engine
