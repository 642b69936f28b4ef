// Numbers read from data files that feed counts, lives, prices, sizes and times: each use
// knows the range it can take, and a value outside it is replaced by a default with one log
// line naming the file and the element, so a damaged number neither allocates gigabytes nor
// silently takes the towers out of a battle.
#pragma once

#include <string>
#include <type_traits>

#include <pugixml.hpp>

#include "framework/values/ValueConversions.h"

template <class T>
struct ValueRange {
    T lowest;
    T highest;

    // False for NaN.
    bool holds(T value) const { return value >= lowest && value <= highest; }
};

// Logs "[file] /tree/path at byte N: what "text" is out of range lowest..highest, read as fallback",
// once a run for each such line. The form with `where` puts that text in place of the element's
// description, for numbers that no longer know their element (the database's cells).
void logValueOutOfRange(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback);
void logValueOutOfRange(const std::string& where, const std::string& what, const std::string& text,
                        const std::string& range, const std::string& fallback);
// Logs "[file] /tree/path at byte N: what "text" is not a number, read as value", once a run
// for each such line; `where` as above.
void logValueNotANumber(const pugi::xml_node& element, const std::string& what, const std::string& text,
                        const std::string& value);
void logValueNotANumber(const std::string& where, const std::string& what, const std::string& text,
                        const std::string& value);
// Whether the number the text begins with, read as a decimal with exponent, lies in
// [lowest, highest]; true for a text that begins with no number.
bool denotesNumberWithin(const std::string& text, double lowest, double highest);
// Whether the text begins with a number (blanks before it allowed), as strtod reads one.
bool beginsWithNumber(const std::string& text);

// Whether `what` is written at the place: for an element, an attribute of that name that is
// there (readers pass "" for an absent one); a place given as text (an event's parameter,
// described by the loader) holds only what was written.
inline bool isWrittenAt(const pugi::xml_node& element, const std::string& what) {
    return static_cast<bool>(element.attribute(what.c_str()));
}
inline bool isWrittenAt(const std::string&, const std::string&) { return true; }

// `value`, converted from `text` for the use `what` at `place` (an element, or the text that
// describes one), when `range` holds it; otherwise `fallback`, with the log line above. An
// integer must also be written in range: "1e999" converts to 1 and "4294967298" wraps to 2, yet
// neither is a number the use can take. A value that is written but holds no number ("", "abc")
// reads as 0 like every bad number, and is told too: it is as damaged as one out of range.
template <class Place, class T>
T checkedValue(const Place& place, const std::string& what, const std::string& text, T value, T fallback,
               ValueRange<T> range) {
    const bool written = !std::is_integral_v<T> ||
                         denotesNumberWithin(text, static_cast<double>(range.lowest), static_cast<double>(range.highest));
    if (written && range.holds(value)) {
        if (!beginsWithNumber(text) && isWrittenAt(place, what)) logValueNotANumber(place, what, text, toStr(value));
        return value;
    }
    logValueOutOfRange(place, what, text, toStr(range.lowest) + ".." + toStr(range.highest), toStr(fallback));
    return fallback;
}

// The attribute `name` of `element` read with strTo<T>, checked as above; `fallback` when absent.
template <class T>
T checkedAttribute(const pugi::xml_node& element, const char* name, T fallback, ValueRange<T> range) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return fallback;
    const std::string text = attribute.as_string();
    return checkedValue(element, name, text, strTo<T>(text), fallback, range);
}
