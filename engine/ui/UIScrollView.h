// A UI view onto a larger inner container that the finger drags, vertically, horizontally
// or both, with optional inertia after release and bounce at the edges. Children added to
// the scroll view go into the inner container.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/UILayout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    // How far a finger that went down on a child widget must move before the view takes the drag.
    static constexpr float DRAG_THRESHOLD = 7;

    static IntrusivePtr<ScrollView> create() { return make_intrusive<ScrollView>(); }
    bool init() override;

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    Layout* getInnerContainer() const { return m_inner.get(); }
    // Never smaller than the view; the top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return m_inner->getContentSize(); }
    // The inner container's bottom-left corner in the view, as given (not clamped).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return m_inner->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top (left), 100 = bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);

    // After release the content keeps moving and slows down.
    void setInertiaScrollEnabled(bool enabled) { m_inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertiaEnabled; }
    // The content may be dragged past its edges (with resistance) and springs back.
    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bounceEnabled; }
    bool isScrolling() const { return m_touching || m_autoScrolling; }

    // Scroll bar look, for the renderer.
    void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
    void setScrollBarWidth(float width) { m_scrollBarWidth = width; }
    float getScrollBarWidth() const { return m_scrollBarWidth; }
    void setScrollBarColor(const Color3B& color) { m_scrollBarColor = color; }
    const Color3B& getScrollBarColor() const { return m_scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity) { m_scrollBarOpacity = opacity; }
    uint8_t getScrollBarOpacity() const { return m_scrollBarOpacity; }
    // An auto-hiding bar shows while scrolling and for the hide time after.
    void setScrollBarAutoHideEnabled(bool enabled) { m_scrollBarAutoHide = enabled; }
    bool isScrollBarAutoHideEnabled() const { return m_scrollBarAutoHide; }
    void setScrollBarAutoHideTime(float seconds) { m_scrollBarAutoHideTime = seconds; }
    float getScrollBarAutoHideTime() const { return m_scrollBarAutoHideTime; }
    bool isScrollBarShown() const;
    // Where the scroll bar lies in the view (node space) along the scrolled axis (vertical
    // wins for both directions); zero when the content fits the view.
    Rect getScrollBarRect() const;

    // Children go into, and are looked up in, the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const override;

    void setContentSize(const Size& size) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    // Draws the content, then the scroll bar over it while it is shown.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    const char* typeName() const override { return "ScrollView"; }

private:
    struct MoveSample {
        Vec2 delta;
        float time;
    };
    // Lowest corner the inner container may reach; the highest is (0, 0).
    Vec2 minPosition() const;
    Vec2 clampToBounds(const Vec2& position) const;
    Vec2 allowedDirections(const Vec2& delta) const;
    void startDrag();
    void dragBy(const Vec2& delta);
    void endDrag();
    void moveInner(const Vec2& position);

    IntrusivePtr<Layout> m_inner;
    Direction m_direction = Direction::VERTICAL;
    bool m_inertiaEnabled = true;
    bool m_bounceEnabled = false;

    bool m_touching = false;
    bool m_dragging = false;
    bool m_autoScrolling = false;
    Vec2 m_velocity;
    std::vector<MoveSample> m_samples;
    float m_time = 0;
    float m_lastScrollTime = -1000;

    bool m_scrollBarEnabled = true;
    float m_scrollBarWidth = 4;
    Color3B m_scrollBarColor{52, 65, 87};
    uint8_t m_scrollBarOpacity = 100;
    bool m_scrollBarAutoHide = true;
    float m_scrollBarAutoHideTime = 0.2f;
};

}  // namespace engine::ui
