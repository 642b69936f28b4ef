/*
 * Turns touches and wheel steps into a target scale and position. A gesture goes from idle to pan
 * with the first finger and to pinch with the second, and falls back to pan when one of the two
 * lifts. Every zoom or pan step ends in setScroll, which clamps the target, while the node itself
 * changes only in update. The drag flag is cleared when a gesture starts from idle and holds until
 * the next such start, so it can still be read after the fingers lift.
 */
#include "battle_ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
// The id is compared as well as the pointer, so another object for the same finger still matches.
// An empty slot matches nothing.
bool isSameTouch(const engine::Touch* tracked, const engine::Touch* touch) {
    return tracked && (tracked == touch || tracked->getID() == touch->getID());
}
}  // namespace

bool Scroller::init() {
    if (!Layer::init()) return false;
    setAnchorPoint(engine::Vec2::ZERO);
    // The targets start from the node's own values, so the first update does not make it jump.
    m_scale = getScale();
    m_scrollPosition = getPosition();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance().getEventDispatcher();
    // The owner forwards the touches; this listener only gives the scroller its place in the
    // scene-graph order of touch listeners.
    m_touchListener = engine::EventListenerTouchAllAtOnce::create();
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
    m_mouseListener = engine::EventListenerMouse::create();
    m_mouseListener->onMouseScroll = [this](engine::EventMouse* event) { onMouseScroll(event); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_mouseListener.get(), this);
    return true;
}

void Scroller::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    // With the position as its own pivot the zoom term is zero, so this only clamps what was set
    // before entry.
    setScroll(m_scale, m_scrollPosition);
    m_gesture = kIdle;
}

void Scroller::onExit() {
    Layer::onExit();
    m_gesture = kIdle;
    dropTouches();
}

void Scroller::update(float /*dt*/) {
    setPosition(m_scrollPosition);
    setScale(m_scale);
}

void Scroller::setVisibled(const engine::Size& size) {
    m_visible = size;
    setContentSize(size);
}

// The larger of the two ratios wins, so that both sides are covered: a 1000x600 view on 2000x1000
// content gives 0.5 and 0.6, hence at least 0.6. A side of zero length is skipped, as it cannot be
// divided by.
float Scroller::fitScale(float scale) const {
    if (m_content.width > 0) scale = std::max(scale, m_visible.width / m_content.width);
    if (m_content.height > 0) scale = std::max(scale, m_visible.height / m_content.height);
    return std::min(scale, m_maxScale);
}

engine::Vec2 Scroller::fitPosition(const engine::Vec2& position, float scale) const {
    // Lower limits first, then 0: content shorter than the view stays pinned at 0.
    const float x = std::min(std::max(position.x, m_visible.width - scale * m_content.width), 0.0f);
    // The border is added to the lower limit: view height 600, content 1000 at scale 1 and border
    // 50 let y run from -350 to 0.
    const float y =
        std::min(std::max(position.y, m_bottomBorder + m_visible.height - scale * m_content.height), 0.0f);
    return {x, y};
}

void Scroller::setScroll(float scale, const engine::Vec2& pivot) {
    // A NaN or infinite scale would stay in m_scale and spoil each later step that multiplies by
    // it.
    if (!std::isfinite(scale)) return;
    const float fitted = fitScale(scale);
    // The content point under the pivot stays under it.
    const float ratio = m_scale > 0 ? fitted / m_scale : 1.0f;
    // From scale 1 to 2 about x = 100 with the position at 0, this gives 100 + (0 - 100) * 2 =
    // -100, and content point 100 lands at -100 + 2 * 100 = 100 again.
    const engine::Vec2 position = pivot + (m_scrollPosition - pivot) * ratio;
    m_scrollPosition = fitPosition(position, fitted);
    // Stored last, because the ratio above needs the old scale.
    m_scale = fitted;
}

bool Scroller::touchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) beginTouch(touch);
    return m_moved;
}

void Scroller::beginTouch(engine::Touch* touch) {
    if (m_gesture == kPinch) return;  // a third finger plays no part
    // The free slot may be the first one, when the first finger of a pinch has lifted and another
    // comes down.
    IntrusivePtr<engine::Touch>& slot = !m_firstTouch ? m_firstTouch : m_secondTouch;
    if (slot) return;
    slot = touch;
    if (m_gesture == kIdle) {
        m_gesture = kPan;
        m_panStart = m_scrollPosition;
        m_moved = false;
        return;
    }
    m_pinchDistance = m_pinchStartDistance = m_firstTouch->getLocation().distance(m_secondTouch->getLocation());
    m_gesture = kPinch;
}

void Scroller::touchesMoved(const std::vector<engine::Touch*>& touches) {
    // The spread is read from the two kept touches, not from the list, so a step works when only
    // one finger is reported.
    if (m_gesture == kPinch && m_firstTouch && m_secondTouch) {
        pinchStep();
    } else if (m_gesture == kPan && !touches.empty()) {
        panStep(touches.front());
    }
}

void Scroller::pinchStep() {
    const engine::Vec2 first = m_firstTouch->getLocation();
    const engine::Vec2 second = m_secondTouch->getLocation();
    const float distance = first.distance(second);
    // Fingers that met give no ratio to zoom by; the step only sets the new spread.
    if (m_pinchDistance > 0) setScroll(distance / m_pinchDistance * m_scale, (first + second) * 0.5f);
    m_pinchDistance = distance;
    // Measured from the start of the pinch, so slow steps add up: a spread going from 200 to 251
    // makes a drag.
    if (!m_moved) m_moved = std::fabs(m_pinchStartDistance - distance) > kDragThreshold;
}

void Scroller::panStep(const engine::Touch* touch) {
    m_scrollPosition += touch->getDelta();
    setScroll(m_scale, m_scrollPosition);
    // The clamped position is measured, so finger travel that the edge of the content swallowed
    // does not count towards a drag.
    if (!m_moved) m_moved = m_panStart.distance(m_scrollPosition) > kDragThreshold;
}

bool Scroller::touchesEnded(const std::vector<engine::Touch*>& touches) {
    for (const engine::Touch* touch : touches) endTouch(touch);
    return m_moved;
}

void Scroller::endTouch(const engine::Touch* touch) {
    // While panning, any lifted touch ends the gesture, whichever slot it was in.
    if (m_gesture == kPan) {
        dropTouches();
        m_gesture = kIdle;
        return;
    }
    if (m_gesture != kPinch) return;
    // The remaining finger goes on panning.
    if (isSameTouch(m_firstTouch.get(), touch)) {
        m_firstTouch.reset();
        m_gesture = kPan;
    } else if (isSameTouch(m_secondTouch.get(), touch)) {
        m_secondTouch.reset();
        m_gesture = kPan;
    }
}

void Scroller::touchesCancelled(const std::vector<engine::Touch*>& /*touches*/) {
    m_gesture = kIdle;
    dropTouches();
}

void Scroller::dropTouches() {
    m_firstTouch.reset();
    m_secondTouch.reset();
}

void Scroller::onMouseScroll(engine::EventMouse* event) {
    // The cursor's y is measured from the top of the view; the scroller's parent space from the bottom.
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    const engine::Vec2 pivot(event->getCursorX(), visibleHeight - event->getCursorY());
    // One wheel unit up from scale 1 asks for 1.2; the fit limits in setScroll may cut that.
    setScroll(getScale() + event->getScrollY() * kWheelZoomStep, pivot);
}
