// Hears mouse-wheel scrolls (desktop only); the event carries the amount and the cursor,
// whose y is measured from the top of the view.
#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class EventMouse;

class EventListenerMouse : public EventListener {
public:
    static IntrusivePtr<EventListenerMouse> create() { return make_intrusive<EventListenerMouse>(); }
    EventListenerMouse() : EventListener(Type::MOUSE) {}

    std::function<void(EventMouse*)> onMouseScroll;
};

}  // namespace engine
