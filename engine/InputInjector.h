// Feeds made-up input into the event dispatcher, for tests, autoplay and the desktop
// backend: touches by finger id at design-point locations (origin bottom-left), keys and
// wheel scrolls. Each finger keeps one Touch object from began to ended.
#pragma once

#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/IntrusivePtr.h"
#include "engine/KeyCode.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"

namespace engine {

class EventDispatcher;

class InputInjector {
public:
    struct Finger {
        int id;
        Vec2 location;
    };

    // Dispatches through the given dispatcher, by default the director's.
    explicit InputInjector(EventDispatcher* dispatcher = nullptr);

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

    EventDispatcher* m_dispatcher;
    std::map<int, IntrusivePtr<Touch>> m_touches;
};

}  // namespace engine
