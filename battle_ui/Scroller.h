// A layer holding a large picture (the battle map) that one finger pans and two fingers or the
// mouse wheel zoom, always keeping the view filled by the content.
//
// The owner forwards its touch lists and learns from the answers whether the gesture was a
// drag. The scroller keeps a target position and scale and applies them to its node once per
// frame (update). Its anchor is its bottom-left corner, so position and scale map a content
// point c to position + scale * c in the parent.
#pragma once

#include <vector>

#include "engine/core/Size.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Layer.h"

class Scroller : public engine::Layer {
public:
    enum Gesture { kIdle = 0, kPan = 1, kPinch = 2 };
    // A gesture that moved the content (or changed the fingers' spread) by more than this is a drag.
    static constexpr float kDragThreshold = 50.0f;
    // Scale change per unit of wheel scroll.
    static constexpr float kWheelZoomStep = 0.2f;

    static IntrusivePtr<Scroller> create() { return make_intrusive<Scroller>(); }
    bool init() override;
    const char* typeName() const override { return "Scroller"; }
    void onEnter() override;
    void onExit() override;
    // Puts the target position and scale on the node.
    void update(float dt) override;

    // The size of the view window; also the node's content size.
    void setVisibled(const engine::Size& size);
    // The size of the scrolled picture at scale 1.
    void setContent(const engine::Size& size) { m_content = size; }
    const engine::Size& getContent() const { return m_content; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    // The content may stop this much short of the view's top.
    void setBottomBorder(float border) { m_bottomBorder = border; }
    // Unclamped; entering the stage clamps it.
    void setScrollPosition(const engine::Vec2& position) { m_scrollPosition = position; }
    const engine::Vec2& getScrollPosition() const { return m_scrollPosition; }
    float getScrollScale() const { return m_scale; }
    Gesture getGesture() const { return m_gesture; }

    // Zooms to `scale` about `pivot` (parent space), then clamps scale and position so that
    // the content covers the view.
    void setScroll(float scale, const engine::Vec2& pivot);

    // The owner's touch lists; the answers are whether the current gesture is a drag.
    bool touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);
    bool touchesEnded(const std::vector<engine::Touch*>& touches);
    void touchesCancelled(const std::vector<engine::Touch*>& touches);

private:
    // The scale brought into [smallest scale filling the view, max scale]; max scale wins.
    float fitScale(float scale) const;
    // The position at which the content at `scale` covers the view.
    engine::Vec2 fitPosition(const engine::Vec2& position, float scale) const;
    void beginTouch(engine::Touch* touch);
    void endTouch(const engine::Touch* touch);
    void pinchStep();
    void panStep(const engine::Touch* touch);
    void dropTouches();
    void onMouseScroll(engine::EventMouse* event);

    Gesture m_gesture = kIdle;
    bool m_moved = false;
    IntrusivePtr<engine::Touch> m_firstTouch, m_secondTouch;
    float m_pinchDistance = 0;
    float m_pinchStartDistance = 0;
    float m_bottomBorder = 0;
    engine::Size m_visible;
    engine::Size m_content;
    float m_maxScale = 2.0f;
    engine::Vec2 m_panStart;
    engine::Vec2 m_scrollPosition;
    float m_scale = 1.0f;
    IntrusivePtr<engine::EventListenerTouchAllAtOnce> m_touchListener;
    IntrusivePtr<engine::EventListenerMouse> m_mouseListener;
};
