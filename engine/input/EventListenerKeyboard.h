// Hears every key press and release while its node runs; no listener swallows a key.
#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    static IntrusivePtr<EventListenerKeyboard> create() { return make_intrusive<EventListenerKeyboard>(); }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
