// The property rows of the engine's node classes (sprites, progress timers, particles, menu items, UI widgets, blur).
#pragma once

#include <string>

class NodeClasses;

// Applies the row when the node is of the row's class and gives true; false otherwise, so the
// caller can try the plain-node rows.
bool setNodeClassProperty(const NodeClasses& classes, int id, const std::string& value);
