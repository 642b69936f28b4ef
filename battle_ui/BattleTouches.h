// The battle's fingers: the touch listener of the map (off until the map is the player's), a
// record of the object each finger went down on, and the rule that makes a touch a tap. Pans and
// pinches go to the map's scroller; what a tap means is its target's business.
#pragma once

#include <map>
#include <vector>

#include "battle/Unit.h"
#include "battle_ui/BattleMapView.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

class BattleTouches {
public:
    // Start and end of a touch closer than this (map space) make a tap.
    static constexpr float kTapDistance = 50.0f;

    // What the touches tell the layer they are routed for.
    class Target {
    public:
        virtual ~Target() = default;
        // The battle object a finger at the map point is on, or null.
        virtual Unit* objectAt(const engine::Vec2& mapPoint) const = 0;
        // The fingers came up: `gesture` when they panned or pinched the map, which makes no taps.
        virtual void onFingersLifted(bool gesture) = 0;
        // A finger came up as a tap; `object` is the object it went down on and came up on, or null.
        virtual void onTap(const engine::Vec2& mapPoint, const engine::Vec2& screenPoint, Unit* object) = 0;
        // A finger came up over no object (tap or not).
        virtual void onLiftedOverNothing() = 0;
    };

    // The listener calls the layer's own touch handlers, which hand the touches back here.
    BattleTouches(engine::Layer& layer, const BattleMapView& map, Target& target);
    BattleTouches(const BattleTouches&) = delete;
    BattleTouches& operator=(const BattleTouches&) = delete;
    ~BattleTouches();

    // Registers the listener, so the layer hears touches.
    void listen();
    void stopListening();
    bool isListening() const { return m_listening; }

    void began(const std::vector<engine::Touch*>& touches);
    void moved(const std::vector<engine::Touch*>& touches) const;
    void ended(const std::vector<engine::Touch*>& touches);
    // Forgets the fingers that are down.
    void clear() { m_touches.clear(); }

private:
    struct TouchInfo {
        IntrusivePtr<Unit> object;
        IntrusivePtr<engine::Touch> touch;
        unsigned sequence = 0;
    };

    void tellLifted(const std::vector<engine::Touch*>& touches);

    engine::Layer& m_layer;
    const BattleMapView& m_map;
    Target& m_target;
    IntrusivePtr<engine::EventListenerTouchAllAtOnce> m_listener;
    bool m_listening = false;
    std::map<unsigned, TouchInfo> m_touches;
    unsigned m_sequence = 0;
    int m_active = 0;
};
