/*
 * Keeps the installed translation in a function-local static, so it can be set even during another
 * unit's static initialisation.
 */
#include "framework/resources/LanguageHook.h"

namespace {

LanguageStringFunction& installed() {
    static LanguageStringFunction function;
    return function;
}

}  // namespace

void setLanguageStringFunction(LanguageStringFunction function) { installed() = std::move(function); }

std::string languageString(const std::string& key) { return installed() ? installed()(key) : key; }
