// The property rows of the framework's menu item and scrolling menu, applied by the node loader.
#pragma once

#include <string>

namespace engine {
class Node;
}

// Applies the row when the node is an mlMenuItem or a ScrollMenu with a row of that id and gives
// true; false otherwise, so the caller can try the other rows.
bool setMenuProperty(engine::Node* node, int id, const std::string& value);
