/*
 * Sizes a node to the visible area and routes key events to two virtual handlers through a
 * listener made on first use and kept for later switching. Whether the keyboard is on is not
 * stored but read from the listener's registration.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() = default;
Layer::~Layer() = default;

bool Layer::init() {
    // Because the anchor is ignored for positioning, the middle anchor set next serves only as the
    // pivot for scale, rotation and skew.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance().getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(m_keyboardListener.get());
        return;
    }
    if (!m_keyboardListener) {
        m_keyboardListener = EventListenerKeyboard::create();
        // The callbacks hold a bare pointer to the layer, so the listener must not stay registered
        // after the layer dies; ~Node removes it.
        m_keyboardListener->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
        m_keyboardListener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    }
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener.get(), this);
}

bool Layer::isKeyboardEnabled() const { return m_keyboardListener && m_keyboardListener->isRegistered(); }

}  // namespace engine
