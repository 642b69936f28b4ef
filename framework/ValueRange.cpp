#include "framework/ValueRange.h"

#include <cstdlib>

#include "engine/Log.h"
#include "framework/DocumentFile.h"

void logValueOutOfRange(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback) {
    engine::log("%s: %s \"%s\" is out of range %s, read as %s", describeElement(element).c_str(), what.c_str(),
                text.c_str(), range.c_str(), fallback.c_str());
}

bool denotesNumberWithin(const std::string& text, double lowest, double highest) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end == text.c_str() || (number >= lowest && number <= highest);
}
