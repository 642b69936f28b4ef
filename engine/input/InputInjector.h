// Feeds made-up input into the event dispatcher, for tests, autoplay and the desktop
// backend: touches by finger id at design-point locations (origin bottom-left), keys and
// wheel scrolls. Each finger keeps one Touch object from began to ended. A listener hears
// every input as it goes in, so a recorder can keep it and feed it back through perform().
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class EventDispatcher;

class InputInjector {
public:
    struct Finger {
        int id;
        Vec2 location;
    };

    // One input as it went in: the fingers of a touch phase (a cancel uses only their ids),
    // a key, or a wheel scroll with its cursor (design points, y from the top).
    struct Input {
        enum class Kind { TouchesBegan, TouchesMoved, TouchesEnded, TouchesCancelled, KeyPressed, KeyReleased, Scroll };
        Kind kind = Kind::TouchesBegan;
        std::vector<Finger> fingers;
        KeyCode key = KeyCode::NONE;
        Vec2 scroll;
        Vec2 cursorFromTop;
    };
    using Listener = std::function<void(const Input&)>;

    // Dispatches through the given dispatcher, by default the director's.
    explicit InputInjector(EventDispatcher* dispatcher = nullptr);

    // Hears every input before it is dispatched (tap and keyTap as their two halves).
    void setListener(Listener listener) { m_listener = std::move(listener); }
    // Dispatches a heard input again.
    void perform(const Input& input);

    // Several fingers changing in one event (a pinch). Began ignores fingers already down;
    // the other phases ignore fingers that are not down.
    void touchesBegan(const std::vector<Finger>& fingers);
    void touchesMoved(const std::vector<Finger>& fingers);
    void touchesEnded(const std::vector<Finger>& fingers);
    void touchesCancelled(const std::vector<int>& ids);

    void touchBegan(int id, const Vec2& location) { touchesBegan({{id, location}}); }
    void touchMoved(int id, const Vec2& location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, const Vec2& location) { touchesEnded({{id, location}}); }
    // Ends the finger where it last was.
    void touchEnded(int id);
    void touchCancelled(int id) { touchesCancelled({id}); }
    // Began and ended at one place.
    void tap(const Vec2& location, int id = 0);

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Pressed, then released.
    void keyTap(KeyCode key);
    // The cursor is given as desktops report it: design points, y measured from the top.
    void scroll(float scrollX, float scrollY, const Vec2& cursorFromTop);

    // The finger's touch while it is down, else null.
    Touch* getTouch(int id) const;
    size_t getActiveTouchCount() const { return m_touches.size(); }

private:
    void dispatch(EventTouch::EventCode code, const std::vector<IntrusivePtr<Touch>>& touches);
    // Moves the fingers that are down and returns their touches.
    std::vector<IntrusivePtr<Touch>> moveFingers(const std::vector<Finger>& fingers);
    std::vector<IntrusivePtr<Touch>> liftFingers(std::vector<IntrusivePtr<Touch>> touches);
    EventDispatcher* dispatcher() const;

    void heard(Input input) const;

    EventDispatcher* m_dispatcher;
    std::map<int, IntrusivePtr<Touch>> m_touches;
    Listener m_listener;
};

}  // namespace engine
