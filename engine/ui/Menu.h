// A full-screen container of menu items that turns presses into item activations through
// one swallowing one-by-one touch listener with the menu's scene-graph priority.
//
// Like a layer, its size is the visible size and its origin sits at its position; the
// default position is the centre of the design area, so items placed at (0,0) appear in
// the middle of the screen. Items are hit-tested in the menu's space through their
// virtual rect(); the topmost visible, enabled item wins.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    static IntrusivePtr<Menu> create() { return make_intrusive<Menu>(); }
    static IntrusivePtr<Menu> createWithItems(const std::vector<MenuItem*>& items) { return make_intrusive<Menu>(items); }
    Menu();
    ~Menu() override;
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Whether a claimed press is under way, and the item under that finger.
    bool isTracking() const { return m_tracking; }
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    // Claims a touch that lands on an item of a shown, enabled, idle menu and selects it.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    // Moves the selection to the item under the finger (or to none).
    virtual void onTouchMoved(Touch* touch, Event* event);
    // Unselects and activates the item under the finger.
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Leaving the scene abandons a press under way, so the menu is idle when it returns.
    void onExit() override;

protected:
    // The topmost visible, enabled child item whose rect() contains the touch.
    MenuItem* getItemForTouch(Touch* touch);

private:
    bool isShownWithAncestors() const;
    // Unselects the tracked item and returns it; the menu is idle afterwards.
    IntrusivePtr<MenuItem> stopTracking();

    bool m_enabled = true;
    bool m_tracking = false;
    IntrusivePtr<MenuItem> m_selectedItem;
};

}  // namespace engine
