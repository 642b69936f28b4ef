// The events the dispatcher delivers: touches, keys, mouse scrolls and named custom events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Touch;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;
    Type getType() const { return m_type; }

private:
    Type m_type;
};

// One phase of one or more touches that changed together.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), m_code(code), m_touches(std::move(touches)) {}
    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    std::vector<Touch*> m_touches;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), m_key(key), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_key; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

// A wheel turn. The cursor is in design points with y measured from the TOP of the view,
// as desktops report it; design-space code flips it (visible height - y).
class EventMouse : public Event {
public:
    EventMouse(float scrollX, float scrollY, const Vec2& cursorFromTop)
        : Event(Type::MOUSE), m_scrollX(scrollX), m_scrollY(scrollY), m_cursor(cursorFromTop) {}
    float getScrollX() const { return m_scrollX; }
    // Positive when the wheel turns away from the user.
    float getScrollY() const { return m_scrollY; }
    float getCursorX() const { return m_cursor.x; }
    float getCursorY() const { return m_cursor.y; }
    const Vec2& getLocationInView() const { return m_cursor; }

private:
    float m_scrollX, m_scrollY;
    Vec2 m_cursor;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::CUSTOM), m_name(std::move(name)), m_userData(userData) {}
    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData;
};

}  // namespace engine
