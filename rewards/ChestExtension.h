// Shows one chest slot in a node of a screen: which of its four looks, the "0/1" count and the
// time left while it opens.
#pragma once

namespace engine {
class Node;
}

class ChestExtension {
public:
    ChestExtension(int slot, engine::Node* node) : m_slot(slot), m_node(node) {}

    // Of "state_empty", "state_closed", "state_opening", "state_open" only the slot's own shows.
    void visit();
    int slot() const { return m_slot; }

    // The child name of a slot's look.
    static const char* lookOf(int slot);

private:
    int m_slot;
    engine::Node* m_node;
};
