// The seam through which framework helpers translate language keys, filled in by the language service.
#pragma once

#include <functional>
#include <string>

using LanguageStringFunction = std::function<std::string(const std::string& key)>;

// Installs the translation (the language service looks keys up with depth 10); empty removes it.
void setLanguageStringFunction(LanguageStringFunction function);
// The translated text of `key`, or `key` itself while no translation is installed.
std::string languageString(const std::string& key);
