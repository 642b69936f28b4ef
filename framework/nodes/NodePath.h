// Finding nodes by name paths and tag paths, and hit-testing visible nodes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

// Pieces separated by "/": ".." the parent, "." the same node, a leading "/" the node's scene
// (or the running scene), any other piece the child of that name. Null when a step fails.
engine::Node* getNodeByPath(engine::Node* node, const std::string& path);
// Follows child-by-tag look-ups; null when a step fails.
engine::Node* getNodeByTagsPath(engine::Node* node, const std::vector<int>& tags);
// True when the node and its ancestors are visible and `point` (parent space) is strictly inside it.
bool checkPointInNode(const engine::Node* node, const engine::Vec2& point, int unused = 0);
