// The base of the UI widgets: a node with an enabled switch and its own one-by-one,
// swallowing touch handling that reports presses and clicks.
#pragma once

#include <functional>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Sprite;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ClickCallback = std::function<void(Ref* sender)>;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static IntrusivePtr<Widget> create() { return make_intrusive<Widget>(); }
    Widget();
    ~Widget() override;
    bool init() override;

    // A disabled widget ignores touches (and a button shows its disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether the widget takes touches at all; off by default for plain widgets.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    // Whether a touch the widget takes is also shown to its parent widget (a scroll view
    // uses this to take over a drag that began on a button).
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // A parent widget took the gesture over (a drag began on this widget): the press ends
    // without a click, and moving back over the widget does not press it again.
    void takeOverPress();

    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }

    // Widgets showing pictures: with nine-slice stretching on, the content size can be set
    // freely and the picture stretches to it around the cap insets (picture pixels);
    // otherwise the content size follows the picture.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets) {
        m_capInsets = insets;
        fitPictures();
    }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setContentSize(const Size& size) override;

    // Whether the world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor shows the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A child widget's touch, offered to its parent widget first.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const char* typeName() const override { return "Widget"; }

protected:
    // Hooks for subclasses: the pressed look changed, the widget was clicked.
    virtual void onPressStateChanged() {}
    virtual void onClicked();
    // The picture that decides the content size; null for widgets without one.
    virtual Sprite* getSizingPicture() const { return nullptr; }
    // Follows the sizing picture's size (unless stretching) and centres and stretches the pictures.
    void updatePictureLayout();
    virtual void fitPictures() {}
    void fitPicture(Sprite* picture) const;
    bool isShownWithAncestors() const;
    Widget* getParentWidget() const;
    void propagate(TouchEventType type, Touch* touch);
    void report(TouchEventType type);

    bool m_enabled = true;
    bool m_touchEnabled = false;
    bool m_highlighted = false;
    bool m_propagateTouchEvents = true;
    bool m_pressTakenOver = false;
    bool m_scale9Enabled = false;
    bool m_sizeSetWhileStretching = false;
    Rect m_capInsets;
    IntrusivePtr<EventListenerTouchOneByOne> m_touchListener;
    ClickCallback m_clickCallback;
    TouchCallback m_touchCallback;
};

}  // namespace ui
}  // namespace engine
