/*
 * Turns attribute text into a scaling rule and applies that rule to a node. Parsing splits the
 * text into size, mode and bracketed limits; applying it derives one factor per axis from box and
 * content size, then clamps both. The node's scale is set outright, not multiplied, so applying
 * the same rule again gives the same result.
 */
#include "framework/nodes/Strech.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "framework/values/ParamCollection.h"
#include "framework/values/ValueConversions.h"

int strToStrechMode(const std::string& text) {
    if (text == "x") return Strech::X;
    if (text == "y") return Strech::Y;
    if (text == "xy") return Strech::XY;
    if (text == "max") return Strech::MAX;
    if (text == "min") return Strech::MIN;
    return Strech::NONE;
}

namespace {

void readLimits(const std::string& text, Strech& strech) {
    ParamCollection limits(text);
    auto read = [&limits](const char* key, float& value) {
        auto it = limits.find(key);
        if (it != limits.end()) value = strToFloat(it->second);
    };
    read("maxx", strech.maxScaleX);
    read("maxu", strech.maxScaleY);
    read("minx", strech.minScaleX);
    read("miny", strech.minScaleY);
    // Read after the per-axis keys, so the general limit wins: with maxx 2 and max 1.2 both given,
    // maxScaleX ends at 1.2.
    read("max", strech.maxScaleX);
    read("max", strech.maxScaleY);
    read("min", strech.minScaleX);
    read("min", strech.minScaleY);
}

// A limit of -1 means none. The minimum is applied last, so it wins when the two limits contradict
// each other.
float clampScale(float scale, float minLimit, float maxLimit) {
    if (maxLimit != -1 && scale > maxLimit) scale = maxLimit;
    if (minLimit != -1 && scale < minLimit) scale = minLimit;
    return scale;
}

}  // namespace

Strech strToStrech(const std::string& text) {
    Strech strech;
    const size_t open = text.rfind('[');
    const size_t close = text.rfind(']');
    // The colon is looked for only before the bracket, because limits hold colons too: in
    // 300x200:min[max:1.2] it is the one at index 7. With the bracket at index 0, open - 1 would
    // wrap round and search the whole text.
    const size_t separator = open != std::string::npos
                                 ? (open == 0 ? std::string::npos : text.rfind(':', open - 1))
                                 : text.rfind(':');
    std::string sizeText;
    std::string modeText;
    if (separator != std::string::npos) {
        sizeText = text.substr(0, separator);
        const size_t modeEnd = open != std::string::npos ? open : text.size();
        modeText = text.substr(separator + 1, modeEnd - separator - 1);
    }
    if (open != std::string::npos) {
        // Without a closing bracket after the opening one, the limits run to the end of the text.
        const size_t limitsEnd = close != std::string::npos && close > open ? close : text.size();
        readLimits(text.substr(open + 1, limitsEnd - open - 1), strech);
    }
    strech.boundingSize = strToSize(sizeText);
    strech.mode = strToStrechMode(modeText);
    return strech;
}

void strechNode(engine::Node* node, const Strech& strech) {
    if (!node) return;
    const engine::Size& content = node->getContentSize();
    // Both sizes are divisors below.
    if (content.width == 0 || content.height == 0) return;

    const float sx = strech.boundingSize.width / content.width;
    const float sy = strech.boundingSize.height / content.height;
    // The sign is kept apart, since the factors and limits work on magnitudes.
    const float signX = std::signbit(node->getScaleX()) ? -1.f : 1.f;
    const float signY = std::signbit(node->getScaleY()) ? -1.f : 1.f;
    float scaleX = std::fabs(node->getScaleX());
    float scaleY = std::fabs(node->getScaleY());
    switch (strech.mode) {
        // Content 100x100 in a box 300x200 gives factors 3 and 2: MIN takes 2 and stays inside the
        // box, MAX takes 3 and covers it.
        case Strech::MIN: scaleX = scaleY = std::min(sx, sy); break;
        case Strech::MAX: scaleX = scaleY = std::max(sx, sy); break;
        case Strech::X: scaleX = sx; break;
        case Strech::Y: scaleY = sy; break;
        case Strech::XY: scaleX = sx; scaleY = sy; break;
        // NONE keeps the present scale, but the limits below still apply to it.
        default: break;
    }
    scaleX = clampScale(scaleX, strech.minScaleX, strech.maxScaleX);
    scaleY = clampScale(scaleY, strech.minScaleY, strech.maxScaleY);
    node->setScaleX(signX * scaleX);
    node->setScaleY(signY * scaleY);
}
