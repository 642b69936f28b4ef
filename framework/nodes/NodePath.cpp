/*
 * Walks the node tree step by step from a starting node and tests points against a node's box.
 * Both look-ups stop as soon as a step gives null, and an empty tag list returns the starting
 * node.
 */
#include "framework/nodes/NodePath.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/values/StringUtils.h"

namespace {

engine::Node* sceneOf(engine::Node* node) {
    if (engine::Scene* scene = node->getScene()) return scene;
    return engine::Director::getInstance().getRunningScene();
}

}  // namespace

engine::Node* getNodeByPath(engine::Node* node, const std::string& path) {
    std::vector<std::string> pieces;
    split(pieces, path, '/');
    const bool absolute = !path.empty() && path.front() == '/';
    for (size_t i = 0; i < pieces.size() && node; ++i) {
        const std::string& piece = pieces[i];
        if (piece == "..") {
            node = node->getParent();
        } else if (piece == ".") {
            continue;
        } else if (piece.empty()) {
            // An empty piece, such as the one before a leading slash, moves to the scene in an
            // absolute path; in a relative path it ends the search with null.
            node = absolute ? sceneOf(node) : nullptr;
        } else {
            node = node->getChildByName(piece);
        }
    }
    return node;
}

engine::Node* getNodeByTagsPath(engine::Node* node, const std::vector<int>& tags) {
    for (size_t i = 0; i < tags.size() && node; ++i) node = node->getChildByTag(tags[i]);
    return node;
}

bool checkPointInNode(const engine::Node* node, const engine::Vec2& point, int /*unused*/) {
    if (!node) return false;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const engine::Rect box = node->getBoundingBox();
    // The borders do not count: with x from 0 to 10, 5 is inside while 0 and 10 are outside.
    return point.x > box.getMinX() && point.x < box.getMaxX() && point.y > box.getMinY() &&
           point.y < box.getMaxY();
}
