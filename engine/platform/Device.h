// Facts about the device the game runs on; for now its language.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    // The two-letter (lower-case) language of the device: set explicitly, or else taken from
    // the locale environment (LC_ALL, then LC_MESSAGES, then LANG); "en" when none says.
    static std::string getLanguageCode();
    // Overrides the detected language; an empty code goes back to detection.
    static void setLanguage(const std::string& code);
    // The language part of a locale name: "ru_RU.UTF-8" gives "ru"; "C", "POSIX" and
    // empty give "".
    static std::string languageFromLocale(const std::string& locale);
};

}  // namespace engine
