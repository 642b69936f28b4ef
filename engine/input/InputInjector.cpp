/*
 * Turns finger, key and wheel input into events for the dispatcher. Each phase, key or scroll
 * method first tells the listener what was asked, before any finger is filtered out, and only then
 * dispatches. m_touches holds one Touch per finger that is down, which lets later phases report
 * the start and previous locations. perform() goes back through the same public methods, so a
 * replayed input is heard by the listener again.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

using Input = InputInjector::Input;

Input touchInput(Input::Kind kind, const std::vector<InputInjector::Finger>& fingers) {
    Input input;
    input.kind = kind;
    input.fingers = fingers;
    return input;
}

Input keyInput(Input::Kind kind, KeyCode key) {
    Input input;
    input.kind = kind;
    input.key = key;
    return input;
}

}  // namespace

InputInjector::InputInjector(EventDispatcher* dispatcher) : m_dispatcher(dispatcher) {}

// Resolved on every call rather than at construction, so an injector without a dispatcher of its
// own follows the one the director has at that moment.
EventDispatcher* InputInjector::dispatcher() const {
    return m_dispatcher ? m_dispatcher : Director::getInstance().getEventDispatcher();
}

// The event carries bare pointers, so the caller's vector must hold the references until handlers
// return; ended and cancelled touches have already left m_touches. When filtering left no finger,
// no event is sent.
void InputInjector::dispatch(EventTouch::EventCode code, const std::vector<IntrusivePtr<Touch>>& touches) {
    if (touches.empty()) return;
    EventTouch event(code, std::vector<Touch*>(touches.begin(), touches.end()));
    dispatcher()->dispatchTouchEvent(&event);
}

void InputInjector::heard(Input input) const {
    if (m_listener) m_listener(input);
}

void InputInjector::perform(const Input& input) {
    std::vector<int> ids;
    switch (input.kind) {
    case Input::Kind::TouchesBegan: touchesBegan(input.fingers); break;
    case Input::Kind::TouchesMoved: touchesMoved(input.fingers); break;
    case Input::Kind::TouchesEnded: touchesEnded(input.fingers); break;
    case Input::Kind::TouchesCancelled:
        for (const Finger& finger : input.fingers) ids.push_back(finger.id);
        touchesCancelled(ids);
        break;
    case Input::Kind::KeyPressed: keyPressed(input.key); break;
    case Input::Kind::KeyReleased: keyReleased(input.key); break;
    case Input::Kind::Scroll: scroll(input.scroll.x, input.scroll.y, input.cursorFromTop); break;
    }
}

void InputInjector::touchesBegan(const std::vector<Finger>& fingers) {
    heard(touchInput(Input::Kind::TouchesBegan, fingers));
    std::vector<IntrusivePtr<Touch>> touches;
    for (const Finger& finger : fingers) {
        // This also catches an id repeated within one call: {3, a}, {3, b} begins a single touch
        // at a, because the first entry is already in the table.
        if (m_touches.contains(finger.id)) continue;
        IntrusivePtr<Touch> touch = Touch::create(finger.id, finger.location);
        m_touches[finger.id] = touch;
        touches.push_back(touch);
    }
    dispatch(EventTouch::EventCode::BEGAN, touches);
}

std::vector<IntrusivePtr<Touch>> InputInjector::moveFingers(const std::vector<Finger>& fingers) {
    std::vector<IntrusivePtr<Touch>> touches;
    for (const Finger& finger : fingers) {
        auto it = m_touches.find(finger.id);
        if (it == m_touches.end()) continue;
        it->second->moveTo(finger.location);
        touches.push_back(it->second);
    }
    return touches;
}

// The fingers are up before the event goes out, so handlers may start new gestures.
std::vector<IntrusivePtr<Touch>> InputInjector::liftFingers(std::vector<IntrusivePtr<Touch>> touches) {
    for (const IntrusivePtr<Touch>& touch : touches) m_touches.erase(touch->getID());
    return touches;
}

void InputInjector::touchesMoved(const std::vector<Finger>& fingers) {
    heard(touchInput(Input::Kind::TouchesMoved, fingers));
    dispatch(EventTouch::EventCode::MOVED, moveFingers(fingers));
}

void InputInjector::touchesEnded(const std::vector<Finger>& fingers) {
    heard(touchInput(Input::Kind::TouchesEnded, fingers));
    // Moving comes first so that the ended touch reports where it was lifted: last at x 10 and
    // lifted at x 14, it has a delta of 4. Lifting only drops the table's references.
    dispatch(EventTouch::EventCode::ENDED, liftFingers(moveFingers(fingers)));
}

void InputInjector::touchEnded(int id) {
    // The location is copied into a Finger before moveTo changes the touch, and the final delta is
    // zero. For a finger that is not down, the listener hears nothing either.
    if (Touch* touch = getTouch(id)) touchEnded(id, touch->getLocation());
}

void InputInjector::touchesCancelled(const std::vector<int>& ids) {
    Input input = touchInput(Input::Kind::TouchesCancelled, {});
    for (int id : ids) input.fingers.push_back({id, {}});
    heard(input);
    std::vector<IntrusivePtr<Touch>> touches;
    for (int id : ids)
        if (Touch* touch = getTouch(id)) touches.emplace_back(touch);
    // No moveTo here, so a cancelled touch keeps its last location and delta.
    dispatch(EventTouch::EventCode::CANCELLED, liftFingers(std::move(touches)));
}

void InputInjector::tap(const Vec2& location, int id) {
    // If this id is already down, the began half is ignored and the ended half lifts that earlier
    // finger here.
    touchBegan(id, location);
    touchEnded(id, location);
}

Touch* InputInjector::getTouch(int id) const {
    auto it = m_touches.find(id);
    return it == m_touches.end() ? nullptr : it->second.get();
}

void InputInjector::keyPressed(KeyCode key) {
    heard(keyInput(Input::Kind::KeyPressed, key));
    EventKeyboard event(key, true);
    dispatcher()->dispatchKeyboardEvent(&event);
}

void InputInjector::keyReleased(KeyCode key) {
    heard(keyInput(Input::Kind::KeyReleased, key));
    EventKeyboard event(key, false);
    dispatcher()->dispatchKeyboardEvent(&event);
}

void InputInjector::keyTap(KeyCode key) {
    keyPressed(key);
    keyReleased(key);
}

void InputInjector::scroll(float scrollX, float scrollY, const Vec2& cursorFromTop) {
    Input input;
    input.kind = Input::Kind::Scroll;
    input.scroll = {scrollX, scrollY};
    input.cursorFromTop = cursorFromTop;
    heard(input);
    EventMouse event(scrollX, scrollY, cursorFromTop);
    dispatcher()->dispatchMouseEvent(&event);
}

}  // namespace engine
