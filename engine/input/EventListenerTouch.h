// The two touch listener kinds: one-by-one (each touch claimed by onTouchBegan, optionally
// swallowed) and all-at-once (every remaining touch of a phase as one list).
#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Event;

class EventListenerTouchOneByOne : public EventListener {
public:
    static IntrusivePtr<EventListenerTouchOneByOne> create() { return make_intrusive<EventListenerTouchOneByOne>(); }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    // Returning true claims the touch: moved, ended and cancelled then come for it.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener hides the touches it claims from every later listener.
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

    // Whether this listener claimed the touch and its gesture is still going.
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;

    void claim(Touch* touch) { m_claimed.emplace_back(touch); }
    void dropClaim(const Touch* touch);
    void dropAllClaims() { m_claimed.clear(); }

    bool m_swallowTouches = false;
    std::vector<IntrusivePtr<Touch>> m_claimed;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static IntrusivePtr<EventListenerTouchAllAtOnce> create() { return make_intrusive<EventListenerTouchAllAtOnce>(); }
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}

    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;
};

}  // namespace engine
