/*
 * Runs a grid of menu items that share one touch listener and one scroll position. Touch handlers
 * keep the pressed and the selected item apart: the pressed one is fixed when the touch begins,
 * the selected one follows the finger. Drags, releases and scroll() each work out a clamped target
 * position, shift the children by the difference and store the target. The limits come from the
 * scissor rectangle and the content size, and align() computes the latter from the items, so it
 * has to run after items are added.
 */
#include "framework/widgets/ScrollMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "framework/nodes/NodePath.h"

namespace {
constexpr float kGlideDuration = 0.2f;

// The nearest whole cell of a scroll position (positions lie on the negative side).
float snapToCell(float position, float cell) { return -cell * std::trunc(0.5f - position / cell); }
}  // namespace

bool ScrollMenu::init() {
    if (!Scissor::init()) return false;
    const engine::Size size = engine::Director::getInstance().getWinSize();
    setContentSize(size);
    setScissorRect(engine::Rect(engine::Vec2::ZERO, size));
    setScissorEnabled(false);
    // The flag starts false, so this call is the one that registers the listener.
    setTouchEnabled(true);
    setScrollEnabled(false);
    return true;
}

void ScrollMenu::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // One listener serves every later switch; the handlers look at the flag.
    if (m_listenerRegistered) return;
    m_listenerRegistered = true;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void ScrollMenu::addItem(mlMenuItem* item) {
    if (!item) return;
    addChild(item);
    m_items.emplace_back(item);
}

// Other kinds of menu item become null in the cast, and addItem ignores null.
void ScrollMenu::addLoadedItem(engine::MenuItem* item) { addItem(dynamic_cast<mlMenuItem*>(item)); }

void ScrollMenu::removeAllItems() {
    for (const IntrusivePtr<mlMenuItem>& item : m_items) item->removeFromParent();
    m_items.clear();
    // The scroll position is kept, so items added later are still offset by it in align.
    setContentSize(engine::Size::ZERO);
}

mlMenuItem* ScrollMenu::getItem(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

mlMenuItem* ScrollMenu::getItemByName(const std::string& name) const {
    for (const IntrusivePtr<mlMenuItem>& item : m_items)
        if (item->getName() == name) return item.get();
    return nullptr;
}

engine::Node* ScrollMenu::getChildByName(const std::string& name) const {
    if (engine::Node* child = Scissor::getChildByName(name)) return child;
    for (engine::Node* child : getChildrenNotScissor())
        if (child->getName() == name) return child;
    return nullptr;
}

// --- touches ---------------------------------------------------------------------------

bool ScrollMenu::isShownWithAncestors() const {
    // Visibility is kept per node, so a hidden parent has to be looked for up the whole chain;
    // otherwise a menu that is not on screen would take touches.
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

mlMenuItem* ScrollMenu::getItemForTouch(engine::Touch* touch) const {
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (m_scrollEnabled && !checkTouchInScissorArea(point)) return nullptr;
    // Goes backwards so that, where items overlap, the one added later takes the touch.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        mlMenuItem* item = it->get();
        if (item->isEnabled() && checkPointInNode(item, point)) return item;
    }
    return nullptr;
}

void ScrollMenu::unselectSelected() {
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
}

void ScrollMenu::select(mlMenuItem* item) {
    unselectSelected();
    m_selectedItem = item;
    item->selected();
}

void ScrollMenu::activate(mlMenuItem* item) {
    // The item's callback may remove it from the menu; this reference keeps it alive until
    // activate returns.
    IntrusivePtr<mlMenuItem> keep(item);
    unselectSelected();
    item->activate();
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_touchEnabled || !isShownWithAncestors()) return false;
    m_pressedItem = getItemForTouch(touch);
    if (m_pressedItem) select(m_pressedItem.get());
    // A scrolling menu claims touches on empty places too, since a drag may start there. Otherwise
    // a touch that hits no item is left to other listeners.
    if (m_scrollEnabled) return checkTouchInScissorArea(convertTouchToNodeSpace(touch));
    return m_pressedItem != nullptr;
}

void ScrollMenu::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!m_touchEnabled) return;
    if (m_scrollEnabled) {
        if (m_scrolling) {
            scrollMoved(touch);
        } else if (touch->getStartLocation().distance(touch->getLocation()) > kScrollStartDistance) {
            // The distance is measured from where the touch began, so a slow drag adds up; exactly
            // 25 points is still a press. The content starts to follow with the next move.
            m_scrolling = true;
            onScrollBegan(touch, engine::Vec2::ZERO);
            if (m_pressedItem) m_pressedItem->unselected();
            m_selectedItem = nullptr;
            m_pressedItem = nullptr;
        }
    }
    // Leaving the pressed item unselects it and coming back selects it again; a move never selects another.
    mlMenuItem* item = getItemForTouch(touch);
    if (item == m_selectedItem.get()) return;
    unselectSelected();
    // Once a scroll has begun, m_pressedItem is null, so nothing is selected again under the
    // finger.
    if (item && item == m_pressedItem.get()) select(item);
}

void ScrollMenu::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!m_touchEnabled) return;
    if (m_scrollEnabled && m_scrolling) scrollEnded(touch);
    mlMenuItem* item = getItemForTouch(touch);
    // After a scroll there is no pressed item left, so the release activates nothing.
    if (item && item == m_pressedItem.get()) activate(item);
    m_selectedItem = nullptr;
    m_pressedItem = nullptr;
}

void ScrollMenu::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // Unlike the other handlers this one ignores m_touchEnabled, so a press or scroll under way is
    // still wound up after touch was switched off.
    if (m_scrollEnabled && m_scrolling) scrollEnded(touch);
    if (m_pressedItem) m_pressedItem->unselected();
    m_selectedItem = nullptr;
    m_pressedItem = nullptr;
}

// --- scrolling -------------------------------------------------------------------------

engine::Vec2 ScrollMenu::allowedShift(const engine::Vec2& shift) const {
    return engine::Vec2(m_allowScrollByX ? shift.x : 0, m_allowScrollByY ? shift.y : 0);
}

std::pair<engine::Vec2, engine::Vec2> ScrollMenu::lockedTarget(const engine::Vec2& target) const {
    // While locked, a drag still drops the press and counts as scrolling, but the position stays
    // and the shift is zero.
    if (m_scrollLocked) return {m_scrollPosition, engine::Vec2::ZERO};
    return {target, target - m_scrollPosition};
}

void ScrollMenu::glideContent(const engine::Vec2& shift) {
    const engine::Vec2 step = allowedShift(shift);
    for (engine::Node* child : getChildren()) {
        const engine::Vec2 position = child->getPosition() + step;
        // Actions do not advance on a node that is not running, so such a child is put in place at
        // once. EaseBackOut carries the others slightly past the target before they settle.
        if (child->isRunning()) {
            child->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kGlideDuration, position).get()));
        } else {
            child->setPosition(position);
        }
    }
}

void ScrollMenu::scrollMoved(engine::Touch* touch) {
    // Clamping comes before the shift is taken, so children move only by what the limit allows: at
    // x = -190 with the limit at -200, a drag of -30 gives the target -200 and a shift of -10.
    const auto [target, shift] = lockedTarget(fitPosition(m_scrollPosition + touch->getDelta()));
    m_scrollPosition = target;
    const engine::Vec2 step = allowedShift(shift);
    for (engine::Node* child : getChildren()) child->setPosition(child->getPosition() + step);
    onScrollMoved(touch, shift);
}

void ScrollMenu::scrollEnded(engine::Touch* touch) {
    const auto [target, shift] = lockedTarget(fitPositionByGrid());
    glideContent(shift);
    onScrollEnded(touch, shift);
    // Set after the hook, so onScrollEnded still sees the old position and isScrolling() true;
    // onScrollMoved, by contrast, sees the new position.
    m_scrollPosition = target;
    m_scrolling = false;
}

void ScrollMenu::scroll(int columns, int rows) {
    // fitPositionByGrid reads m_scrollPosition, so the wanted position is written there first, and
    // the old one is kept to measure the glide. With a positive grid width, columns = -1 brings
    // the next column into view. The scroll lock is not consulted here.
    const engine::Vec2 previous = m_scrollPosition;
    m_scrollPosition += allowedShift(engine::Vec2(m_gridSize.width * float(columns), m_gridSize.height * float(rows)));
    const engine::Vec2 target = fitPositionByGrid();
    glideContent(target - previous);
    m_scrollPosition = target;
}

engine::Vec2 ScrollMenu::fitPositionByGrid() const {
    const engine::Vec2& position = m_scrollPosition;
    engine::Vec2 result = position;
    const engine::Size& scissor = getScissorRect().size;
    const engine::Size& content = getContentSize();
    // The far end is left unsnapped, as it need not fall on a cell. With a scissor 250 wide,
    // content 390 and cells of 100, the end is -140; snapping would pull it back to -100 and hide
    // the last 40. Elsewhere -130 snaps to -100 and -160 to -200.
    if (m_gridSize.width != 0 && m_allowScrollByX && position.x != scissor.width - content.width)
        result.x = snapToCell(position.x, m_gridSize.width);
    if (m_gridSize.height != 0 && m_allowScrollByY) {
        float end = scissor.height - content.height;
        // Rows laid downwards scroll towards positive y, so their end is content minus scissor.
        if (m_gridSize.height < 0) end = -end;
        if (position.y != end) result.y = snapToCell(position.y, m_gridSize.height);
    }
    return fitPosition(result);
}

engine::Vec2 ScrollMenu::fitPosition(const engine::Vec2& point) const {
    const engine::Size& scissor = getScissorRect().size;
    const engine::Size& content = getContentSize();
    // The height's sign decides while vertical scrolling is allowed, otherwise the width's. A
    // height of 0 counts as not positive.
    const bool positive = m_allowScrollByY ? m_gridSize.height > 0 : (!m_allowScrollByX || m_gridSize.width > 0);
    if (positive) {
        // A scissor of 300 over content of 500 allows -200 to 0. The cap at 0 is applied last, so
        // content smaller than the scissor stays at 0.
        return engine::Vec2(std::min(std::max(point.x, scissor.width - content.width), 0.f),
                            std::min(std::max(point.y, scissor.height - content.height), 0.f));
    }
    // For y the same sizes allow 0 to 200. Here x comes out as 0 whenever the content is at least
    // as wide as the scissor.
    return engine::Vec2(std::max(std::min(point.x, scissor.width - content.width), 0.f),
                        std::max(std::min(point.y, content.height - scissor.height), 0.f));
}

void ScrollMenu::align(int columns) {
    // Without a cell size the items would all land on one point, and columns = 0 would divide by
    // zero below.
    if ((m_gridSize.width == 0 && m_gridSize.height == 0) || columns <= 0) return;
    m_alignedColumns = columns;
    float left = 0, right = 0, bottom = 0, top = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        mlMenuItem* item = m_items[i].get();
        const float column = float(i % size_t(columns));
        const float row = float(i / size_t(columns));
        // Items sit at cell centres, and the scroll position is added so that aligning again does
        // not undo a scroll. With 3 columns, cells of 100 x -80 and no offsets, item 4 is in
        // column 1, row 1, at (150, -120).
        const engine::Vec2 position(
            m_alignedStartPosition.x + m_scrollPosition.x + m_gridSize.width * column + m_gridSize.width / 2,
            m_alignedStartPosition.y + m_scrollPosition.y + m_gridSize.height * row + m_gridSize.height / 2);
        item->setPosition(position);
        const engine::Size& size = item->getContentSize();
        const engine::Vec2& anchor = item->getAnchorPoint();
        right = std::max(right, position.x + size.width * anchor.x);
        top = std::max(top, position.y + size.height * anchor.y);
        left = std::min(left, position.x - size.width * anchor.x);
        bottom = std::min(bottom, position.y - size.height * anchor.y);
    }
    // This size sets the limits used by fitPosition and fitPositionByGrid.
    setContentSize(engine::Size(std::abs(left - right), std::abs(bottom - top)));
}
