// A rule for fitting a node into a box by scaling it, read from attribute text like 300x200:min[max:1.2].
#pragma once

#include <string>

#include "engine/core/Size.h"

namespace engine {
class Node;
}

struct Strech {
    enum Mode { MIN = 0, MAX = 1, X = 2, Y = 3, XY = 4, NONE = 5 };

    int mode = NONE;
    engine::Size boundingSize;
    float maxScaleX = -1;
    float maxScaleY = -1;
    float minScaleX = -1;
    float minScaleY = -1;

    bool empty() const { return mode == NONE; }
};

// "x" 2, "y" 3, "xy" 4, "max" 1, "min" 0, anything else 5 (none).
int strToStrechMode(const std::string& text);
// Size text, ":", mode text, then optionally limits in square brackets.
Strech strToStrech(const std::string& text);
// Scales the node towards the rule's box; a mirrored node stays mirrored on the same axis.
void strechNode(engine::Node* node, const Strech& strech);
