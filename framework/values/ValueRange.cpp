#include "framework/values/ValueRange.h"

#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"

namespace {

// A unit file is read again for every creep made from it: each damaged number is told once.
void logOnce(const std::string& line) {
    static std::set<std::string> told;
    if (told.insert(line).second) engine::log("%s", line.c_str());
}

}  // namespace

void logValueOutOfRange(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback) {
    logValueOutOfRange(describeElement(element), what, text, range, fallback);
}

void logValueOutOfRange(const std::string& where, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback) {
    logOnce(where + ": " + what + " \"" + text + "\" is out of range " + range + ", read as " + fallback);
}

void logValueNotANumber(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& value) {
    logValueNotANumber(describeElement(element), what, text, value);
}

void logValueNotANumber(const std::string& where, const std::string& what, const std::string& text,
                        const std::string& value) {
    logOnce(where + ": " + what + " \"" + text + "\" is not a number, read as " + value);
}

bool denotesNumberWithin(const std::string& text, double lowest, double highest) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end == text.c_str() || (number >= lowest && number <= highest);
}

bool beginsWithNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end != text.c_str();
}
