/*
 * Keeps the registered listeners in one owning list, with a second, non-owning index by node. Each
 * dispatch takes a snapshot of the listeners that hear the event's kind, ordered by a walk over
 * the running scene, and runs them through call(), which checks again that the listener still
 * hears; that lets callbacks change the registrations during a dispatch. Touches also carry state
 * from event to event: claims held by one-by-one listeners and the list of swallowed touches, both
 * set at BEGAN and cleared once ENDED or CANCELLED has been delivered.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Calls visit for every node of the subtree in the order the tree is drawn: children
// below z 0, the node itself, the other children. Invisible subtrees are included.
template <class Visit>
void forEachInDrawingOrder(Node* node, Visit& visit) {
    // The first loop stops at the first child with z 0 or more, so a negative child further back
    // would be visited too late if the list were unsorted.
    node->sortAllChildren();
    const NodeList& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) forEachInDrawingOrder(children[i], visit);
    visit(node);
    for (; i < children.size(); ++i) forEachInDrawingOrder(children[i], visit);
}

bool endsGesture(EventTouch::EventCode code) {
    return code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
}

// Covers only the phases after BEGAN: whatever is neither MOVED nor ENDED falls through to
// cancelled, so callers must deal with BEGAN first.
template <class Callbacks>
auto& phaseCallback(Callbacks& moved, Callbacks& ended, Callbacks& cancelled, EventTouch::EventCode code) {
    if (code == EventTouch::EventCode::MOVED) return moved;
    return code == EventTouch::EventCode::ENDED ? ended : cancelled;
}

}  // namespace

// Listeners can outlive the dispatcher through references held elsewhere, so their registration
// state and claims are reset here.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// --- registration -----------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: cannot register a listener without a listener and a node");
        return;
    }
    registerListener(listener, node);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    IntrusivePtr<EventListenerCustom> listener = EventListenerCustom::create(name, std::move(callback));
    registerListener(listener.get(), nullptr);
    // The raw pointer outlives the local owner because m_listeners holds its own reference; a
    // caller that uses it after removal needs a reference too.
    return listener.get();
}

void EventDispatcher::registerListener(EventListener* listener, Node* node) {
    // A listener has room for one node only. A second registration would overwrite m_node and
    // leave a stale entry under the first node in m_nodeListeners.
    if (listener->m_registered) {
        log("EventDispatcher: the listener is registered already");
        return;
    }
    listener->m_registered = true;
    listener->m_node = node;
    // Without a node there is no running state to follow, so such a listener starts unpaused.
    listener->m_paused = node && !node->isRunning();
    m_listeners.emplace_back(listener);
    if (node) m_nodeListeners[node].push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    // Holds the listener until the erase at the end has finished. Otherwise its destructor, and
    // those of objects its callbacks captured, could run in the middle of changing m_listeners.
    IntrusivePtr<EventListener> keepAlive(listener);
    if (listener->m_node) {
        auto it = m_nodeListeners.find(listener->m_node);
        if (it != m_nodeListeners.end()) {
            std::erase(it->second, listener);
            // A node keeps its key only while it has listeners, so the map does not collect
            // pointers to nodes that are gone.
            if (it->second.empty()) m_nodeListeners.erase(it);
        }
    }
    listener->m_registered = false;
    listener->m_node = nullptr;
    listener->m_paused = false;
    // Claims end with the registration, so a listener that is registered again does not answer for
    // a touch of an earlier gesture.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->dropAllClaims();
    std::erase_if(m_listeners, [listener](const IntrusivePtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->m_registered) unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // unregister() erases from m_listeners, so the matches are collected first, with references,
    // and removed in a second loop.
    ListenerList named;
    for (const IntrusivePtr<EventListener>& listener : m_listeners) {
        if (listener->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(listener.get())->getEventName() == name)
            named.push_back(listener);
    }
    for (const IntrusivePtr<EventListener>& listener : named) unregister(listener.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    auto it = m_nodeListeners.find(target);
    if (it == m_nodeListeners.end()) return;
    // Only the flag changes and the listeners keep their place in both lists, so this works during
    // a dispatch as well.
    for (EventListener* listener : it->second) listener->m_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    auto it = m_nodeListeners.find(target);
    if (it == m_nodeListeners.end()) return;
    for (EventListener* listener : it->second) listener->m_paused = false;
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    auto it = m_nodeListeners.find(target);
    if (it == m_nodeListeners.end()) return;
    // A copy, because unregister() erases from this very vector and drops the map entry together
    // with its last element.
    std::vector<EventListener*> listeners = it->second;
    for (EventListener* listener : listeners) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // The members are emptied before any reference is dropped, so code run by a listener's
    // destruction finds no registrations left instead of a half-cleared list.
    ListenerList listeners = std::move(m_listeners);
    m_listeners.clear();
    m_nodeListeners.clear();
    m_swallowedTouches.clear();
    for (const IntrusivePtr<EventListener>& listener : listeners) {
        listener->m_registered = false;
        listener->m_node = nullptr;
        listener->m_paused = false;
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(listener.get())->dropAllClaims();
    }
}

// --- ordering ---------------------------------------------------------------------------

EventDispatcher::ListenerList EventDispatcher::listenersInPriorityOrder(EventListener::Type type) {
    auto hearsType = [type](const EventListener* l) { return l->getType() == type && l->isHearing(); };
    // Saves sorting and walking the whole scene when nobody hears this kind, for example when only
    // one of the two touch kinds is in use.
    if (std::none_of(m_listeners.begin(), m_listeners.end(), [&](const IntrusivePtr<EventListener>& l) { return hearsType(l.get()); }))
        return {};

    struct Placed {
        float globalZ;
        EventListener* listener;
    };
    // Gathered in drawing order, with each node's listeners back to front, then reversed:
    // drawn last, asked first, and listeners of one node in the order they were added.
    std::vector<Placed> placed;
    placed.reserve(m_listeners.size());
    // Marks the listeners found by the walk, so that the last loop can tell the rest apart without
    // a search. Each call takes a new number, so old marks need no clearing.
    const uint64_t pass = ++m_pass;
    bool mixedGlobalZ = false;
    if (Node* scene = Director::getInstance().getRunningScene()) {
        auto place = [&](Node* node) {
            auto it = m_nodeListeners.find(node);
            if (it == m_nodeListeners.end()) return;
            for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) {
                if (!hearsType(*l)) continue;
                (*l)->m_placedInPass = pass;
                // Comparing neighbours is enough: if no two neighbours differ, the whole list has
                // one global z and the sort can be skipped.
                mixedGlobalZ = mixedGlobalZ || (!placed.empty() && placed.back().globalZ != node->getGlobalZOrder());
                placed.push_back({node->getGlobalZOrder(), *l});
            }
        };
        forEachInDrawingOrder(scene, place);
    }
    // With node A (listeners a1, a2) drawn before node B (listener b1), the walk gathers a2, a1,
    // b1 and the reversal gives b1, a1, a2.
    std::reverse(placed.begin(), placed.end());
    // The sort must be stable to keep that order within one global z: if A has global z 5 and B
    // has 0, the result is a1, a2, b1.
    if (mixedGlobalZ)
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.globalZ > b.globalZ; });

    ListenerList ordered;
    ordered.reserve(placed.size());
    for (const Placed& p : placed) ordered.emplace_back(p.listener);
    // These are added after the sort, so their node's global z has no effect. With no running
    // scene, every hearing listener of the kind arrives here in registration order.
    for (const IntrusivePtr<EventListener>& listener : m_listeners)
        if (hearsType(listener.get()) && listener->m_placedInPass != pass) ordered.push_back(listener);
    return ordered;
}

template <class Callback>
bool EventDispatcher::call(EventListener* listener, Callback&& callback) {
    // The list was made before the first callback ran, so an earlier callback may have removed,
    // paused or disabled this listener since.
    if (!listener->isHearing()) return false;
    // Read before the callback, since unregistering inside it clears m_node. It is empty for a
    // listener without a node.
    IntrusivePtr<Node> keepAlive(listener->m_node);
    callback();
    return true;
}

// --- touches ----------------------------------------------------------------------------

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    // Clears what is left of an earlier gesture with the same Touch object, in case its ENDED or
    // CANCELLED never arrived.
    if (code == EventTouch::EventCode::BEGAN)
        for (Touch* touch : event->getTouches()) forgetTouch(touch);

    // Both lists are taken before any callback, so an all-at-once listener added by a one-by-one
    // callback does not hear this event.
    const ListenerList oneByOne = listenersInPriorityOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    const ListenerList allAtOnce = listenersInPriorityOrder(EventListener::Type::TOUCH_ALL_AT_ONCE);
    // The references keep the touches alive through all callbacks; the raw pointers in remaining
    // depend on them.
    std::vector<IntrusivePtr<Touch>> touches(event->getTouches().begin(), event->getTouches().end());
    std::vector<Touch*> remaining;
    for (const IntrusivePtr<Touch>& touch : touches) {
        bool swallowed = dispatchToOneByOne(oneByOne, touch.get(), event);
        // Only a swallow at BEGAN is remembered, and it hides the touch for the rest of the
        // gesture even if the listener is removed meanwhile. A swallow in a later phase affects
        // that event alone.
        if (swallowed && code == EventTouch::EventCode::BEGAN) m_swallowedTouches.push_back(touch);
        if (!swallowed && !isHiddenFromAllAtOnce(touch.get())) remaining.push_back(touch.get());
    }
    if (!remaining.empty()) dispatchToAllAtOnce(allAtOnce, remaining, event);
    // Done after delivery, because the closing phase itself still goes by the claims and the
    // swallowed list.
    if (endsGesture(code))
        for (const IntrusivePtr<Touch>& touch : touches) forgetTouch(touch.get());
}

bool EventDispatcher::dispatchToOneByOne(const ListenerList& listeners, Touch* touch, EventTouch* event) {
    for (const IntrusivePtr<EventListener>& listener : listeners)
        if (offerTouch(static_cast<EventListenerTouchOneByOne*>(listener.get()), touch, event)) return true;
    return false;
}

bool EventDispatcher::offerTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    if (code == EventTouch::EventCode::BEGAN) {
        bool claimed = false;
        // A copy, because the callback may assign a new function to onTouchBegan and so destroy
        // the one that is running.
        auto began = listener->onTouchBegan;
        if (!call(listener, [&] { claimed = began && began(touch, event); }) || !claimed) return false;
        // The callback may have removed its own listener. A claim recorded then would stay behind,
        // since forgetTouch() looks only at registered listeners. The touch is still swallowed if
        // the listener swallows.
        if (listener->isRegistered()) listener->claim(touch);
        return listener->isSwallowTouches();
    }
    if (!listener->hasClaimed(touch)) return false;
    auto callback = phaseCallback(listener->onTouchMoved, listener->onTouchEnded, listener->onTouchCancelled, code);
    bool heard = call(listener, [&] { if (callback) callback(touch, event); });
    // A claimer with no callback for this phase still swallows, but one that no longer hears does
    // not, so the touch goes on to the next one-by-one listener.
    return heard && listener->isSwallowTouches();
}

void EventDispatcher::dispatchToAllAtOnce(const ListenerList& listeners, const std::vector<Touch*>& touches,
                                          EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    for (const IntrusivePtr<EventListener>& l : listeners) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l.get());
        auto callback = code == EventTouch::EventCode::BEGAN
                            ? listener->onTouchesBegan
                            : phaseCallback(listener->onTouchesMoved, listener->onTouchesEnded,
                                            listener->onTouchesCancelled, code);
        call(listener, [&] { if (callback) callback(touches, event); });
    }
}

bool EventDispatcher::isHiddenFromAllAtOnce(const Touch* touch) const {
    return std::any_of(m_swallowedTouches.begin(), m_swallowedTouches.end(),
                       [touch](const IntrusivePtr<Touch>& t) { return t.get() == touch; });
}

// A gesture is over: nobody holds a claim on the touch and nothing hides it any more.
void EventDispatcher::forgetTouch(const Touch* touch) {
    std::erase_if(m_swallowedTouches, [touch](const IntrusivePtr<Touch>& t) { return t.get() == touch; });
    // Goes through all registered listeners, not just the hearing ones: one paused in mid-gesture
    // may still hold a claim.
    for (const IntrusivePtr<EventListener>& listener : m_listeners)
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(listener.get())->dropClaim(touch);
}

// --- keys, mouse, custom ----------------------------------------------------------------

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    // The loop runs over the returned snapshot, which lives until the loop ends, so callbacks may
    // change m_listeners freely.
    for (const IntrusivePtr<EventListener>& l : listenersInPriorityOrder(EventListener::Type::KEYBOARD)) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        auto callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        call(listener, [&] { if (callback) callback(event->getKeyCode(), event); });
    }
}

void EventDispatcher::dispatchMouseEvent(EventMouse* event) {
    for (const IntrusivePtr<EventListener>& l : listenersInPriorityOrder(EventListener::Type::MOUSE)) {
        auto callback = static_cast<EventListenerMouse*>(l.get())->onMouseScroll;
        call(l.get(), [&] { if (callback) callback(event); });
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The event lives on the stack, so a listener must not keep the pointer after its callback
    // returns.
    EventCustom event(name, userData);
    dispatchCustomEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(EventCustom* event) {
    for (const IntrusivePtr<EventListener>& l : listenersInPriorityOrder(EventListener::Type::CUSTOM)) {
        auto* listener = static_cast<EventListenerCustom*>(l.get());
        // The name is read at delivery, not when the order is built, so the snapshot holds the
        // hearing custom listeners of every name.
        if (listener->getEventName() != event->getEventName()) continue;
        auto callback = listener->onCustomEvent;
        call(listener, [&] { if (callback) callback(event); });
    }
}

// The casts rely on the type tag alone. Each subclass constructor sets its own tag, so an object
// built as a plain Event must not be passed in.
void EventDispatcher::dispatchEvent(Event* event) {
    switch (event->getType()) {
        case Event::Type::TOUCH: dispatchTouchEvent(static_cast<EventTouch*>(event)); break;
        case Event::Type::KEYBOARD: dispatchKeyboardEvent(static_cast<EventKeyboard*>(event)); break;
        case Event::Type::MOUSE: dispatchMouseEvent(static_cast<EventMouse*>(event)); break;
        case Event::Type::CUSTOM: dispatchCustomEvent(static_cast<EventCustom*>(event)); break;
    }
}

}  // namespace engine
