// Finds the nodes a player can see on the screen, for the built-in players that tap them: a
// node counts as shown only when it and every node above it are visible.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class ShownNodes {
public:
    static bool isShown(const engine::Node* node);
    // The first shown node of that name below `root`, depth first; null when `root` is.
    static engine::Node* find(engine::Node* root, const std::string& name);
};
