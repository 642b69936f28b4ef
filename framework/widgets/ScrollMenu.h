// A clipped layer of menu items laid out on a grid that the player scrolls by dragging and presses like a menu.
//
// A press selects the item under the finger; the item is activated when the finger lifts on it.
// A drag of more than 25 points (with scrolling on) turns the press into a scroll, which drops the
// pressed item, so no item is ever activated by a scroll. Released scrolls snap to the grid.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "framework/widgets/ScrollMenuItems.h"
#include "framework/nodes/Scissor.h"
#include "framework/widgets/mlMenuItem.h"

namespace engine {
class Event;
class Touch;
}

class ScrollMenu : public Scissor, public ScrollMenuItems {
public:
    // How far a claimed touch moves before it scrolls instead of pressing.
    static constexpr float kScrollStartDistance = 25;

    static IntrusivePtr<ScrollMenu> create() { return make_intrusive<ScrollMenu>(); }
    // The design size for the layer, the scissor rectangle and the content; touch on, scroll and scissor off.
    bool init() override;
    const char* typeName() const override { return "ScrollMenu"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool isEnabled() const { return m_touchEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void scrollLock() { m_scrollLocked = true; }
    void scrollUnLock() { m_scrollLocked = false; }
    bool isScrolling() const { return m_scrolling; }
    const engine::Vec2& getScrollPosition() const { return m_scrollPosition; }

    void addItem(mlMenuItem* item);
    // Creates an item with mlMenuItem::create's arguments and adds it.
    template <class... Args>
    IntrusivePtr<mlMenuItem> push(Args&&... args) {
        IntrusivePtr<mlMenuItem> item = mlMenuItem::create(std::forward<Args>(args)...);
        if (item) addItem(item.get());
        return item;
    }
    void removeAllItems();
    size_t getItemsCount() const { return m_items.size(); }
    // Null for an index at or past the count.
    mlMenuItem* getItem(size_t index) const;
    mlMenuItem* getItemByName(const std::string& name) const;
    // Among the clipped children first, then among the unclipped ones.
    engine::Node* getChildByName(const std::string& name) const override;

    // Places item i in column i mod columns and row i div columns of the grid; a negative
    // grid height lays the rows downwards. The content size spans every item and the origin.
    void align(int columns);
    // Moves by whole grid cells and snaps.
    void scroll(int columns, int rows);
    // Clamps a scroll position so the content never leaves the scissor rectangle.
    engine::Vec2 fitPosition(const engine::Vec2& point) const;
    // The scroll position snapped to the nearest grid cell, clamped.
    engine::Vec2 fitPositionByGrid() const;

    virtual void onScrollBegan(engine::Touch*, const engine::Vec2&) {}
    virtual void onScrollMoved(engine::Touch*, const engine::Vec2&) {}
    virtual void onScrollEnded(engine::Touch*, const engine::Vec2&) {}
    virtual int getAlignedColums() const { return m_alignedColumns; }
    virtual void setAlignedColums(int count) { m_alignedColumns = count; }
    virtual bool getAllowScrollByX() const { return m_allowScrollByX; }
    virtual void setAllowScrollByX(bool allow) { m_allowScrollByX = allow; }
    virtual bool getAllowScrollByY() const { return m_allowScrollByY; }
    virtual void setAllowScrollByY(bool allow) { m_allowScrollByY = allow; }
    virtual const engine::Size& getGrisSize() const { return m_gridSize; }
    virtual void setGrisSize(const engine::Size& size) { m_gridSize = size; }
    virtual const engine::Vec2& getAlignedStartPosition() const { return m_alignedStartPosition; }
    virtual void setAlignedStartPosition(const engine::Vec2& point) { m_alignedStartPosition = point; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // What the loader uses.
    bool hasItemNamed(const std::string& name) const override { return getItemByName(name) != nullptr; }
    void addLoadedItem(engine::MenuItem* item) override;
    void alignLoadedItems() override { align(getAlignedColums()); }
    void addLoadedChildNotScissor(engine::Node* node, int zOrder) override { addChildNotScissor(node, zOrder); }

protected:
    // The last enabled item under the touch; null outside the scissor area while scrolling is on.
    mlMenuItem* getItemForTouch(engine::Touch* touch) const;

private:
    bool isShownWithAncestors() const;
    void select(mlMenuItem* item);
    void unselectSelected();
    void activate(mlMenuItem* item);
    void scrollMoved(engine::Touch* touch);
    void scrollEnded(engine::Touch* touch);
    // The shift with the axes that may not scroll zeroed.
    engine::Vec2 allowedShift(const engine::Vec2& shift) const;
    // Moves every clipped child by the shift, gliding the running ones.
    void glideContent(const engine::Vec2& shift);
    // The shift from the scroll position to a target, zero while the scroll is locked.
    std::pair<engine::Vec2, engine::Vec2> lockedTarget(const engine::Vec2& target) const;

    bool m_touchEnabled = false;
    bool m_listenerRegistered = false;
    bool m_scrollEnabled = false;
    IntrusivePtr<mlMenuItem> m_selectedItem;
    IntrusivePtr<mlMenuItem> m_pressedItem;
    std::vector<IntrusivePtr<mlMenuItem>> m_items;
    bool m_scrolling = false;
    bool m_scrollLocked = false;
    engine::Vec2 m_scrollPosition;
    int m_alignedColumns = 99999;
    bool m_allowScrollByX = true;
    bool m_allowScrollByY = true;
    engine::Size m_gridSize;
    engine::Vec2 m_alignedStartPosition;
};
