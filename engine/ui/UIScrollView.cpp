/*
 * Scrolls by moving m_inner, a child layout holding the added children, behind the view's clipping
 * rectangle. On each axis its position runs from minPosition(), which is zero or negative, up to
 * 0. Touches on the view itself and touches reported by child widgets through interceptTouchEvent
 * share startDrag, dragBy and endDrag. endDrag turns the recent moves into a velocity, and update
 * then carries the content on until it rests inside the bounds. Move samples and the scroll bar's
 * hiding are timed by m_time, which update advances.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
// Velocity falls to 1/e of itself in 1/DECELERATION seconds after release.
constexpr float DECELERATION = 4;
// Below this speed (points per second) inertia stops.
constexpr float STOP_SPEED = 10;
// Only moves this recent count towards the release velocity.
constexpr float VELOCITY_WINDOW = 0.1f;
// The part of the remaining distance an out-of-bounds container springs back per second.
constexpr float BOUNCE_RATE = 12;
// A frame's length, for a release whose moves all came within one frame.
constexpr float FRAME_TIME = 1.f / 60;

Vec2 perAxis(const Vec2& a, float (*f)(float, float), const Vec2& b) { return {f(a.x, b.x), f(a.y, b.y)}; }
// perAxis takes plain function pointers on float values, which the std::min and std::max templates
// do not match.
float minOf(float a, float b) { return std::min(a, b); }
float maxOf(float a, float b) { return std::max(a, b); }
}  // namespace

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = Layout::create();
    m_inner->setAnchorPoint(Vec2::ZERO);
    // The view's own addChild forwards to m_inner, so the container itself has to be added through
    // Node.
    Node::addChild(m_inner, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// --- inner container ----------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Applying the inner size again enlarges it if the view has outgrown it. The check covers
    // calls made before init has created m_inner.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    Size old = m_inner->getContentSize();
    // The container is never smaller than the view.
    Size grown(std::max(size.width, m_contentSize.width), std::max(size.height, m_contentSize.height));
    m_inner->setContentSize(grown);
    Vec2 position = m_inner->getPosition();
    // With y pointing up, growth is taken downwards so the top edge stays put: in a view 100 high,
    // growing from 300 to 500 moves y from -200 to -400, still the top.
    position.y -= grown.height - old.height;
    m_inner->setPosition(clampToBounds(position));
}

// Takes the position as given, even outside the bounds, and leaves a running scroll going; the
// jumps stop it through moveInner.
void ScrollView::setInnerContainerPosition(const Vec2& position) { m_inner->setPosition(position); }

Vec2 ScrollView::minPosition() const {
    const Size& inner = m_inner->getContentSize();
    // A view of 100 over content of 300 gives -200; content that just fills the view gives 0 and
    // cannot scroll.
    return {std::min(0.f, m_contentSize.width - inner.width), std::min(0.f, m_contentSize.height - inner.height)};
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    return perAxis(perAxis(position, maxOf, minPosition()), minOf, Vec2::ZERO);
}

void ScrollView::jumpToTop() { moveInner({m_inner->getPositionX(), minPosition().y}); }
void ScrollView::jumpToBottom() { moveInner({m_inner->getPositionX(), 0}); }
void ScrollView::jumpToLeft() { moveInner({0, m_inner->getPositionY()}); }
void ScrollView::jumpToRight() { moveInner({minPosition().x, m_inner->getPositionY()}); }

void ScrollView::jumpToPercentVertical(float percent) {
    // Percent counts from the top, which is the lowest y: with a minimum of -200, 25 percent gives
    // -150. Horizontally 0 percent is x = 0, so nothing is inverted there.
    moveInner({m_inner->getPositionX(), minPosition().y * (1 - std::clamp(percent, 0.f, 100.f) / 100)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    moveInner({minPosition().x * std::clamp(percent, 0.f, 100.f) / 100, m_inner->getPositionY()});
}

void ScrollView::moveInner(const Vec2& position) {
    // Otherwise update would carry on from the new place with the old velocity.
    m_autoScrolling = false;
    m_velocity = Vec2::ZERO;
    m_inner->setPosition(position);
}

bool ScrollView::isScrollBarShown() const {
    if (!m_scrollBarEnabled) return false;
    return !m_scrollBarAutoHide || isScrolling() || m_time - m_lastScrollTime <= m_scrollBarAutoHideTime;
}

// --- children -----------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { m_inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { m_inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_inner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children given to addChild live in m_inner; anything else, null included, goes to the base
    // class.
    if (child && child->getParent() == m_inner.get()) m_inner->removeChild(child, cleanup);
    else Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_inner->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByName(const std::string& name) const {
    Node* child = m_inner->getChildByName(name);
    return child ? child : Layout::getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
    Node* child = m_inner->getChildByTag(tag);
    return child ? child : Layout::getChildByTag(tag);
}

// --- dragging -----------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    startDrag();
    // A touch on the view itself drags from the first move, while one that began on a child widget
    // must first pass DRAG_THRESHOLD.
    m_dragging = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    if (m_dragging) dragBy(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::BEGAN:
        startDrag();
        break;
    case TouchEventType::MOVED:
        if (!m_dragging && touch->getLocation().distance(touch->getStartLocation()) > DRAG_THRESHOLD) {
            m_dragging = true;
            sender->takeOverPress();
            // The finger has already travelled; the content catches up with it at once.
            dragBy(touch->getLocation() - touch->getStartLocation());
        } else if (m_dragging) {
            dragBy(touch->getDelta());
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        endDrag();
        break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::startDrag() {
    // Set even before any movement, so a finger put down halts inertia and spring-back at once.
    m_touching = true;
    m_dragging = false;
    m_autoScrolling = false;
    m_velocity = Vec2::ZERO;
    m_samples.clear();
}

Vec2 ScrollView::allowedDirections(const Vec2& delta) const {
    bool horizontal = m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
    bool vertical = m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
    return {horizontal ? delta.x : 0, vertical ? delta.y : 0};
}

void ScrollView::dragBy(const Vec2& rawDelta) {
    Vec2 delta = allowedDirections(rawDelta);
    if (delta.isZero()) return;
    Vec2 wanted = m_inner->getPosition() + delta;
    Vec2 inside = clampToBounds(wanted);
    Vec2 position = inside;
    if (m_bounceEnabled) {
        // Past an edge the content follows the finger at half speed.
        Vec2 alreadyOut = m_inner->getPosition() - clampToBounds(m_inner->getPosition());
        // The overshoot already there is kept whole and only the new part is halved: 10 past the
        // edge at 0, a further 20 of finger travel gives 0 + 10 + (30 - 0 - 10) * 0.5 = 20.
        position = inside + alreadyOut + (wanted - inside - alreadyOut) * 0.5f;
    }
    m_inner->setPosition(position);
    // The sample holds the finger's movement, not the halved one, so the release velocity follows
    // the finger.
    m_samples.push_back({delta, m_time});
    m_lastScrollTime = m_time;
}

void ScrollView::endDrag() {
    // A second end without a new start must not wipe the velocity just computed.
    if (!m_touching) return;
    m_touching = false;
    m_dragging = false;
    m_velocity = Vec2::ZERO;
    if (m_inertiaEnabled) {
        Vec2 distance;
        float first = m_time;
        for (const MoveSample& sample : m_samples) {
            // Moves of 10 points at 1.00, 1.02 and 1.04 s with a release at 1.05 s all count: 30
            // points over 0.05 s is 600 points per second. A finger that rested longer than the
            // window leaves no velocity.
            if (m_time - sample.time > VELOCITY_WINDOW) continue;
            distance += sample.delta;
            first = std::min(first, sample.time);
        }
        // The lower limit avoids dividing by zero when there are no recent moves or all share the
        // current time.
        m_velocity = distance / std::max(m_time - first, FRAME_TIME);
    }
    m_samples.clear();
    // Needed even at zero velocity, because content left outside the bounds still has to spring
    // back.
    m_autoScrolling = true;
}

void ScrollView::update(float dt) {
    // Advances before the early return, since drag samples and the scroll bar's hiding depend on
    // it while nothing scrolls by itself.
    m_time += dt;
    if (m_touching || !m_autoScrolling) return;
    Vec2 position = m_inner->getPosition() + m_velocity * dt;
    Vec2 inside = clampToBounds(position);
    if (!m_bounceEnabled) {
        // Hitting an edge stops the motion along that axis.
        if (inside.x != position.x) m_velocity.x = 0;
        if (inside.y != position.y) m_velocity.y = 0;
        position = inside;
    } else if (inside != position) {
        // Outside the bounds the content stops moving out and springs back.
        m_velocity = Vec2::ZERO;
        // At 60 frames per second this covers 12 / 60 = 0.2 of the remaining way each frame; the
        // cap at 1 keeps a long frame from shooting past the edge.
        position += (inside - position) * std::min(1.f, BOUNCE_RATE * dt);
        // Covering a fraction each frame only approaches the edge, so the last half point is
        // closed in one step to let the motion end.
        if ((inside - position).length() < 0.5f) position = inside;
    }
    // The exponential makes the slowing depend on elapsed time rather than on the number of
    // frames.
    m_velocity *= std::exp(-DECELERATION * dt);
    if (m_velocity.length() < STOP_SPEED) m_velocity = Vec2::ZERO;
    m_inner->setPosition(position);
    m_lastScrollTime = m_time;
    if (m_velocity.isZero() && clampToBounds(position) == position) m_autoScrolling = false;
}

Rect ScrollView::getScrollBarRect() const {
    const Size& view = m_contentSize;
    const Size& inner = m_inner->getContentSize();
    // A view that scrolls both ways gets only the vertical bar.
    const bool vertical = m_direction != Direction::HORIZONTAL;
    float viewLength = vertical ? view.height : view.width;
    float innerLength = vertical ? inner.height : inner.width;
    // Past this line travel and innerLength are positive, so the divisions below are sound.
    if (innerLength <= viewLength || viewLength <= 0) return Rect::ZERO;
    // The bar takes the visible share of the view: 100 over 400 gives 25, but never less than
    // twice its width.
    float length = std::max(viewLength * viewLength / innerLength, 2 * m_scrollBarWidth);
    // How far the content has scrolled, 0 at the top (left) to 1 at the bottom (right).
    float travel = innerLength - viewLength;
    float position = vertical ? getInnerContainerPosition().y : getInnerContainerPosition().x;
    // With travel 300, y = -300 is the top and gives 0, while y = -150 gives 0.5; the clamp holds
    // the bar at its end while content is bounced out.
    float shown = std::clamp(vertical ? (position + travel) / travel : -position / travel, 0.f, 1.f);
    float start = (viewLength - length) * shown;
    const float margin = m_scrollBarWidth / 2;
    // The start is measured from the top but y points up: view 100, length 25 and shown 0.5 give
    // start 37.5 and y = 100 - 37.5 - 25 = 37.5.
    if (vertical) return {view.width - m_scrollBarWidth - margin, view.height - start - length, m_scrollBarWidth, length};
    return {start, margin, length, m_scrollBarWidth};
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Going first queues the children and the scissor's restoration before the bar.
    Layout::visit(renderer, parentTransform, parentFlags);
    if (!renderer || !m_visible || !isScrollBarShown()) return;
    Rect bar = getScrollBarRect();
    if (bar.size.width <= 0) return;
    // The bar fades with the view: opacity 128 at a displayed opacity of 127 gives 63.
    Color4B color = quadColor(m_scrollBarColor, uint8_t(m_scrollBarOpacity * getDisplayedOpacity() / 255), true);
    Quad quad = makeQuad(parentTransform * getNodeToParentTransform(), bar, {}, color);
    renderer->addNodeQuads(*this, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
}

}  // namespace engine::ui
