/*
 * Words the log lines for damaged numbers and tests a number's text with strtod. The forms that
 * take an element turn it into text and hand over to the forms that take a place, so both kinds of
 * caller share one wording. checkedValue in the header runs the two tests and picks the line to
 * log.
 */
#include "framework/values/ValueRange.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"

void logValueOutOfRange(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback) {
    logValueOutOfRange(describeElement(element), what, text, range, fallback);
}

void logValueOutOfRange(const std::string& where, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback) {
    // A unit file is read again for every creep made from it: each damaged number is told once.
    engine::logOnce("%s: %s \"%s\" is out of range %s, read as %s", where.c_str(), what.c_str(), text.c_str(),
                    range.c_str(), fallback.c_str());
}

void logValueNotANumber(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& value) {
    logValueNotANumber(describeElement(element), what, text, value);
}

void logValueNotANumber(const std::string& where, const std::string& what, const std::string& text,
                        const std::string& value) {
    // Told once for the same reason.
    engine::logOnce("%s: %s \"%s\" is not a number, read as %s", where.c_str(), what.c_str(), text.c_str(),
                    value.c_str());
}

bool denotesNumberWithin(const std::string& text, double lowest, double highest) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Text without a leading number passes here, so checkedValue can still return the converted
    // value and log it as not a number. NaN fails both comparisons and counts as outside.
    return end == text.c_str() || (number >= lowest && number <= highest);
}

bool beginsWithNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it converts nothing. Trailing text is ignored: "12abc"
    // counts, "abc" does not.
    return end != text.c_str();
}
