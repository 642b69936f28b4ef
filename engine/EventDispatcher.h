// Delivers touches, keys, mouse scrolls and custom events to registered listeners.
#pragma once

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Scene-graph listeners of the node follow its running state.
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);
    void removeAllEventListeners();
};

}  // namespace engine
