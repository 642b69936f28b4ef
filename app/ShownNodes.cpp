/*
 * Searches a node tree by name, checking visibility up through the parents, so a hidden node above
 * `root` hides everything below it too.
 */
#include "app/ShownNodes.h"

bool ShownNodes::isShown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

engine::Node* ShownNodes::find(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        // A hidden match does not end the search: a later shown node of the same name can still be
        // found.
        if (child->getName() == name && isShown(child)) return child;
        if (engine::Node* found = find(child, name)) return found;
    }
    return nullptr;
}
