// Delivers touches, keys, mouse scrolls and custom events to registered listeners.
//
// Touch dispatch, for each phase:
//  1. one-by-one listeners first, each touch on its own, in scene-graph priority order.
//     A listener claims a touch by returning true from onTouchBegan and then gets that
//     touch's moved/ended/cancelled. A claiming listener that swallows hides the touch from
//     every later one-by-one listener and from all all-at-once listeners, for this and all
//     later phases of the gesture;
//  2. then every all-at-once listener gets the touches that remain, in one list; they
//     never swallow among themselves;
//  3. scene-graph priority: the node drawn last is asked first. Higher global z first,
//     then reverse drawing order of the tree (walked through the virtual getChildren()
//     after sortAllChildren()); listeners of one node in the order they were added;
//     listeners of running nodes outside the running scene (entered by hand) and node-less
//     listeners come after, in the order they were added;
//  4. listeners of paused nodes and 5. disabled listeners get nothing;
//  6. visibility plays no part;
//  7. registering, removing, enabling listeners and removing or destroying nodes inside a
//     callback is safe: listeners added during a dispatch hear from the next event on,
//     removed ones hear nothing more, and a listener's node is kept alive until its
//     callback returns.
// Keyboard and mouse events reach every hearing listener of their kind in the same order;
// nothing swallows them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/core/IntrusivePtr.h"

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class EventMouse;
class EventTouch;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Registers the listener for the node; it is paused until the node runs. A listener is
    // registered once at a time; after removal the same object may be registered again.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A node-less listener for the named custom event, owned by the dispatcher until removed.
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& name);

    // Scene-graph listeners of the node follow its running state.
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);
    void removeAllEventListeners();

    void dispatchEvent(Event* event);
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchMouseEvent(EventMouse* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    void dispatchCustomEvent(EventCustom* event);

    size_t getListenerCount() const { return m_listeners.size(); }

private:
    using ListenerList = std::vector<IntrusivePtr<EventListener>>;

    void registerListener(EventListener* listener, Node* node);
    void unregister(EventListener* listener);
    // The hearing listeners of a kind, in the order they are asked.
    ListenerList listenersInPriorityOrder(EventListener::Type type);
    // Runs a listener's callback with its node kept alive; false when it no longer hears.
    template <class Callback>
    bool call(EventListener* listener, Callback&& callback);
    // Returns whether a listener swallowed the touch in this phase.
    bool dispatchToOneByOne(const ListenerList& listeners, Touch* touch, EventTouch* event);
    bool offerTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event);
    void dispatchToAllAtOnce(const ListenerList& listeners, const std::vector<Touch*>& touches, EventTouch* event);
    bool isHiddenFromAllAtOnce(const Touch* touch) const;
    void forgetTouch(const Touch* touch);

    // Every registered listener, in order of registration.
    ListenerList m_listeners;
    std::unordered_map<Node*, std::vector<EventListener*>> m_nodeListeners;
    // Touches swallowed at began, hidden from all-at-once listeners until they end.
    std::vector<IntrusivePtr<Touch>> m_swallowedTouches;
    uint64_t m_pass = 0;
};

}  // namespace engine
