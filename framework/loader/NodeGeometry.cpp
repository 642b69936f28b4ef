/*
 * Checks the text of a geometry attribute before it is given to a node, without changing or
 * returning the numbers. holdsNodeGeometry decides by name whether one number or a point is
 * expected; holdsPoint cuts a point into pieces and sides, and holdsNumber tests each side.
 */
#include "framework/loader/NodeGeometry.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace {

// Far beyond any screen, map or turn, yet no overflow once scaled by the design size.
constexpr double kLargest = 100000;

constexpr std::string_view kPrefixes[] = {"frame:",      "right:",   "top:",      "righttop:",
                                          "halfbottom:", "halftop:", "lefthalf:", "righthalf:"};

bool holdsNumber(std::string_view text) {
    const size_t range = text.find("..");
    if (range != std::string_view::npos) return holdsNumber(text.substr(0, range)) && holdsNumber(text.substr(range + 2));
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod accepts "inf" and "nan" and gives infinity for 1e999; all three are refused here.
    // Only the start has to be a number, so "12px" passes as 12.
    return end != copy.c_str() && std::isfinite(value) && std::fabs(value) <= kLargest;
}

std::string_view withoutPrefixes(std::string_view text) {
    // Repeats until a round strips nothing, so prefixes may be stacked in any order:
    // "right:frame:10x20" loses "right:" in the first round and "frame:" in the second.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view prefix : kPrefixes) {
            if (text.substr(0, prefix.size()) != prefix) continue;
            text.remove_prefix(prefix.size());
            stripped = true;
        }
    }
    return text;
}

bool holdsPoint(std::string_view text) {
    static constexpr std::string_view kAdd = "add:";
    for (;;) {
        const size_t add = text.find(kAdd);
        // For "10x20add:5x-5" the first round tests "10x20" and the second "5x-5"; an "add:" with
        // nothing behind it fails for want of an x.
        const std::string_view piece = withoutPrefixes(text.substr(0, add));
        const size_t x = piece.find('x');
        if (x == std::string_view::npos || !holdsNumber(piece.substr(0, x)) || !holdsNumber(piece.substr(x + 1)))
            return false;
        if (add == std::string_view::npos) return true;
        text.remove_prefix(add + kAdd.size());
    }
}

}  // namespace

bool isGeometryProperty(const std::string& name) {
    return name == "pos" || name == "x" || name == "y" || name == "scale" || name == "rotation" || name == "size" ||
           name == "center";
}

bool holdsNodeGeometry(const std::string& name, const std::string& text) {
    // A scale comes in both forms: "1.5" is one number, "1.5x2" a point.
    const bool single = name == "x" || name == "y" || name == "rotation" ||
                        (name == "scale" && text.find('x') == std::string::npos);
    return single ? holdsNumber(text) : holdsPoint(text);
}

void logDamagedGeometry(const std::string& where, const std::string& name, const std::string& value) {
    engine::log("%s: %s \"%s\" holds no number a node can take, left as it was", where.c_str(), name.c_str(),
                value.c_str());
}
