/*
 * Routes the touches of the battle layer either to the map's scroller or to a target that handles
 * taps. The listener calls the layer's handlers, which are expected to pass the touches on to
 * began, moved and ended. The object under each finger is recorded on the way down and compared on
 * the way up. The scroller is asked first at both ends, so a pan or pinch does not become a tap.
 */
#include "battle_ui/BattleTouches.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

// The callbacks capture the layer by reference, so the listener must not outlive its registration;
// the destructor removes it.
BattleTouches::BattleTouches(engine::Layer& layer, const BattleMapView& map, Target& target)
    : m_layer(layer), m_map(map), m_target(target), m_listener(engine::EventListenerTouchAllAtOnce::create()) {
    m_listener->onTouchesBegan = [&layer](const std::vector<engine::Touch*>& t, engine::Event* e) { layer.onTouchesBegan(t, e); };
    m_listener->onTouchesMoved = [&layer](const std::vector<engine::Touch*>& t, engine::Event* e) { layer.onTouchesMoved(t, e); };
    m_listener->onTouchesEnded = [&layer](const std::vector<engine::Touch*>& t, engine::Event* e) { layer.onTouchesEnded(t, e); };
    m_listener->onTouchesCancelled = [&layer](const std::vector<engine::Touch*>& t, engine::Event* e) {
        layer.onTouchesCancelled(t, e);
    };
}

BattleTouches::~BattleTouches() { stopListening(); }

void BattleTouches::listen() {
    // Dropping an earlier registration first keeps the same listener from being added twice.
    stopListening();
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(),
                                                                                                 &m_layer);
    m_listener->setEnabled(true);
    m_listening = true;
}

void BattleTouches::stopListening() {
    if (!m_listening) return;
    m_listener->setEnabled(false);
    engine::Director::getInstance().getEventDispatcher()->removeEventListener(m_listener.get());
    m_listening = false;
}

void BattleTouches::began(const std::vector<engine::Touch*>& touches) {
    // Counts calls, not fingers: two fingers reported together add one.
    ++m_active;
    // When the scroller takes the touch, no object is recorded for it, so a later lift cannot
    // match one.
    if (m_map.scroller().touchesBegan(touches)) return;
    for (engine::Touch* touch : touches) {
        Unit* object = m_target.objectAt(m_map.screenToMap(touch->getLocation()));
        if (!object) continue;
        // Keyed by touch id, so a reused id replaces the old record. The smart pointer keeps the
        // unit alive until the finger lifts, even if it leaves the map meanwhile.
        m_touches[static_cast<unsigned>(touch->getID())] =
            TouchInfo{IntrusivePtr<Unit>(object), IntrusivePtr<engine::Touch>(touch), ++m_sequence};
    }
}

void BattleTouches::moved(const std::vector<engine::Touch*>& touches) const { m_map.scroller().touchesMoved(touches); }

void BattleTouches::ended(const std::vector<engine::Touch*>& touches) {
    if (m_active == 0) return;
    // A tap may end the battle and take the layer, and these touches with it, off the stage.
    const IntrusivePtr<engine::Layer> keepAlive(&m_layer);
    const bool gesture = m_map.scroller().touchesEnded(touches);
    // The target hears of the lift before any tap it leads to, and also after a gesture, when no
    // taps follow.
    m_target.onFingersLifted(gesture);
    if (!gesture) tellLifted(touches);
    // Done after the taps are reported, because tellLifted still needs the records; a gesture
    // clears them as well.
    for (engine::Touch* touch : touches) m_touches.erase(static_cast<unsigned>(touch->getID()));
    m_active = std::max(0, m_active - 1);
}

void BattleTouches::tellLifted(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        // A finger that went down on nothing has no record, so this creates an empty one whose
        // null object matches no unit; ended erases it straight afterwards.
        const TouchInfo& info = m_touches[static_cast<unsigned>(touch->getID())];
        const engine::Vec2 end = m_map.screenToMap(touch->getLocation());
        // The start is converted at lift time, so both points are measured with the map in the
        // same position and scale.
        const engine::Vec2 start = m_map.screenToMap(touch->getStartLocation());
        Unit* object = m_target.objectAt(end);
        // The limit is exclusive: a move of 30 by 40 map units is exactly 50 long and is no tap.
        if ((start - end).length() < kTapDistance) {
            // A tap that slid from one unit to another is still reported, but with a null object.
            m_target.onTap(end, touch->getLocation(), object && object == info.object.get() ? object : nullptr);
        }
        if (!object) m_target.onLiftedOverNothing();
    }
}

