// Hears the custom events of one name, such as the notice that the graphics context was recreated.
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static IntrusivePtr<EventListenerCustom> create(const std::string& name, Callback callback) {
        return make_intrusive<EventListenerCustom>(name, std::move(callback));
    }
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    bool init(const std::string& name, Callback callback) {
        m_name = name;
        onCustomEvent = std::move(callback);
        return true;
    }

    const std::string& getEventName() const { return m_name; }
    Callback onCustomEvent;

private:
    std::string m_name;
};

}  // namespace engine
