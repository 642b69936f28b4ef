// What the loader needs of a scrolling menu: its items by name, adding and aligning items, children outside the scissor.
#pragma once

#include <string>

namespace engine {
class MenuItem;
class Node;
}

class ScrollMenuItems {
public:
    virtual ~ScrollMenuItems() = default;
    virtual bool hasItemNamed(const std::string& name) const = 0;
    virtual void addLoadedItem(engine::MenuItem* item) = 0;
    // Lays the items out again with the menu's current column count.
    virtual void alignLoadedItems() = 0;
    virtual void addLoadedChildNotScissor(engine::Node* node, int zOrder) = 0;
};
