// The property rows of the framework's menu item and scrolling menu, applied by the node loader.
#pragma once

#include <string>

class NodeClasses;

// Applies the row when the node is an mlMenuItem or a ScrollMenu with a row of that id and gives
// true; false otherwise, so the caller can try the other rows.
bool setMenuProperty(const NodeClasses& classes, int id, const std::string& value);
