/*
 * Runs a press as a small state machine: onTouchBegan claims the touch and selects an item,
 * onTouchMoved shifts the selection, and release, cancellation and leaving the scene all go
 * through stopTracking. The state is m_tracking and m_selectedItem; the item may be null while
 * tracking, when the finger is between items. Activation happens only on release, after the state
 * has been reset.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu::Menu() = default;
Menu::~Menu() = default;

bool Menu::init() { return init({}); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Director& director = Director::getInstance();
    setPosition(Vec2(director.getWinSize()) / 2);
    for (MenuItem* item : items) addChild(item);

    IntrusivePtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers capture a plain this, so they must not run once the menu is destroyed.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    return true;
}

bool Menu::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // Sorting first lets the backward walk meet the topmost child first; children that are not
    // menu items are skipped by the cast.
    sortAllChildren();
    const NodeList& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one finger is tracked a second one is refused, so a selection has a single owner.
    if (!m_enabled || m_tracking || !isShownWithAncestors()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    m_tracking = true;
    m_selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!m_tracking) return;
    MenuItem* item = getItemForTouch(touch);
    // Also covers a finger that stays between items, where both sides are null.
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!m_tracking) return;
    // The item may have left the menu while the finger was down: then it is not pressed.
    IntrusivePtr<MenuItem> item = stopTracking();
    // The menu is already idle here, so a callback that takes it out of the scene leaves onExit
    // nothing to stop.
    if (item && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (m_tracking) stopTracking();
}

IntrusivePtr<MenuItem> Menu::stopTracking() {
    // Moving the reference out keeps the item alive through unselected() and for the caller, even
    // if the menu held the last one.
    IntrusivePtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    m_tracking = false;
    if (item) item->unselected();
    return item;
}

void Menu::onExit() {
    if (m_tracking) stopTracking();
    Layer::onExit();
}

}  // namespace engine
