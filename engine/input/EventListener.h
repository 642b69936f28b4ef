// Base of every event listener: its kind, its enabled switch and the node whose running
// state decides whether it hears anything. The dispatcher owns registered listeners.
#pragma once

#include <cstdint>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CUSTOM };

    bool init() { return true; }
    Type getType() const { return m_type; }

    // A disabled listener stays registered but gets no events.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Paused while its node is not running (or was given an exit notification).
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    // The node whose scene-graph position orders this listener; null for custom listeners.
    Node* getAssociatedNode() const { return m_node; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    bool isHearing() const { return m_registered && m_enabled && !m_paused; }

    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;
    // The dispatch pass that last placed this listener in scene-graph order.
    uint64_t m_placedInPass = 0;
};

}  // namespace engine
