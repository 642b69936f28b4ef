#include "framework/ValueRange.h"

#include <cstdlib>
#include <set>

#include "engine/Log.h"
#include "framework/DocumentFile.h"

void logValueOutOfRange(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback) {
    const std::string line = describeElement(element) + ": " + what + " \"" + text + "\" is out of range " + range +
                             ", read as " + fallback;
    // A unit file is read again for every creep made from it: each damaged number is told once.
    static std::set<std::string> told;
    if (told.insert(line).second) engine::log("%s", line.c_str());
}

bool denotesNumberWithin(const std::string& text, double lowest, double highest) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end == text.c_str() || (number >= lowest && number <= highest);
}
