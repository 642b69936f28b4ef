/*
 * Turns touches into press highlights, touch reports and clicks, and keeps a widget's pictures
 * fitted to its content size. The listener made in init feeds the four touch handlers; each of
 * them offers the event to the parent widget before reporting it, so a parent can take the press
 * over first. m_highlighted carries the press from one handler to the next, and a click needs it
 * still set when the touch ends. Size changes run through fitPictures, which subclasses fill in.
 */
#include "engine/ui/UIWidget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UILayout.h"

namespace engine::ui {

Widget::Widget() = default;
Widget::~Widget() = default;

bool Widget::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->setEnabled(m_touchEnabled);
    m_touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    m_touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
    return true;
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Cleared directly, not through setHighlighted, so the hook below runs once for both changes.
    if (!enabled) m_highlighted = false;
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (m_touchListener) m_touchListener->setEnabled(enabled);
}

void Widget::setSwallowTouches(bool swallow) {
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

// Set the content size after turning this on: a size given earlier, say 200 x 50, is replaced here
// by a 100 x 40 sizing picture's own size.
void Widget::setScale9Enabled(bool enabled) {
    m_scale9Enabled = enabled;
    updatePictureLayout();
}

void Widget::setContentSize(const Size& size) {
    if (m_scale9Enabled) m_sizeSetWhileStretching = true;
    Node::setContentSize(size);
    fitPictures();
}

void Widget::updatePictureLayout() {
    Sprite* picture = getSizingPicture();
    // Calls the Node version, since the override above would record the picture's size as one set
    // by the caller, and later pictures could no longer change it while stretching.
    if (picture && !(m_scale9Enabled && m_sizeSetWhileStretching)) Node::setContentSize(picture->getContentSize());
    fitPictures();
}

void Widget::fitPicture(Sprite* picture) const {
    if (!picture) return;
    picture->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
    const Size& own = picture->getContentSize();
    // A 100 x 50 picture in 200 x 50 content gets scales 2 and 1; an empty picture keeps scale 1,
    // which avoids dividing by zero.
    bool stretch = m_scale9Enabled && own.width > 0 && own.height > 0;
    picture->setScale(stretch ? m_contentSize.width / own.width : 1.f, stretch ? m_contentSize.height / own.height : 1.f);
    // With cap insets the picture stretches as nine slices, keeping its borders.
    picture->setCenterRect(m_scale9Enabled ? m_capInsets : Rect::ZERO);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return Rect(Vec2::ZERO, m_contentSize).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* node = m_parent; node; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* node = m_parent; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    const Vec2& location = touch->getLocation();
    if (!m_enabled || !m_touchEnabled || !isShownWithAncestors() || !hitTest(location) ||
        !isClippingParentContainsPoint(location)) {
        return false;
    }
    // Reset before the offer to the parent, which may already take the press over.
    m_pressTakenOver = false;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    propagate(TouchEventType::MOVED, touch);
    // Tested after the offer, because the parent may have taken the press over during this very
    // move.
    if (!m_pressTakenOver) setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    propagate(TouchEventType::ENDED, touch);
    // Read before the highlight is cleared, and after the offer, so a press taken over by the
    // parent gives no click.
    bool clicked = m_highlighted;
    setHighlighted(false);
    IntrusivePtr<Widget> keepAlive(this);  // a click callback may remove the widget
    report(TouchEventType::ENDED);
    // The touch callback may have disabled the widget just now, hence the second look at
    // m_enabled.
    if (clicked && m_enabled) onClicked();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    propagate(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::takeOverPress() {
    m_pressTakenOver = true;
    setHighlighted(false);
}

// The sender stays the widget first touched all the way up; m_propagateTouchEvents is consulted
// only where the touch starts, in propagate.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Plain widgets pass the offer on upwards.
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!m_propagateTouchEvents) return;
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::report(TouchEventType type) {
    if (m_touchCallback) m_touchCallback(this, type);
}

void Widget::onClicked() {
    if (m_clickCallback) m_clickCallback(this);
}

}  // namespace engine::ui
