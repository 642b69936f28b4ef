// Walks a unit along its route points, fires their triggers, reports the end and picks the facing angle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle/FacingChoice.h"
#include "battle/TripleRoute.h"
#include "engine/core/Vec2.h"

class Mover {
public:
    using OnChangePosition = std::function<void(const engine::Vec2& position, const engine::Vec2& direction)>;
    using OnFinish = std::function<void()>;
    using TrigerNotifier = std::function<void(const std::string& message)>;

    virtual ~Mover() = default;

    virtual float getVelocity() const { return m_velocity; }
    virtual void setVelocity(float velocity) { m_velocity = velocity; }
    virtual float getDefaultVelocity() const { return m_defaultVelocity; }
    virtual void setDefaultVelocity(float velocity) { m_defaultVelocity = velocity; }
    virtual const std::vector<unsigned>& getAllowAngles() const { return m_allowAngles; }
    virtual void setAllowAngles(const std::vector<unsigned>& angles) {
        m_allowAngles = angles;
        m_facing.forget();
    }
    virtual unsigned getAngleThresold() const { return m_angleThresold; }
    virtual void setAngleThresold(unsigned thresold) {
        m_angleThresold = thresold;
        m_facing.forget();
    }
    virtual unsigned getCurrentAngle() const { return m_currentAngle; }
    virtual void setCurrentAngle(unsigned angle) { m_currentAngle = angle; }
    // The three callback getters are kept as named hooks; the mover itself only calls the callbacks.
    virtual const OnChangePosition& getOnChangePosition() const { return m_onChangePosition; }
    virtual void setOnChangePosition(OnChangePosition callback) { m_onChangePosition = std::move(callback); }
    virtual const OnFinish& getOnFinish() const { return m_onFinish; }
    virtual void setOnFinish(OnFinish callback) { m_onFinish = std::move(callback); }
    virtual const TrigerNotifier& getTrigerNotifier() const { return m_trigerNotifier; }
    virtual void setTrigerNotifier(TrigerNotifier callback) { m_trigerNotifier = std::move(callback); }

    // The unit file's mover section: params/allowangles (appended) and params/thresold.
    void load(const pugi::xml_node& element);

    // Copies and jitters the points, faces the first leg and jumps to the first point.
    void setRoute(const RoutePoints& points);
    const RoutePoints& getRoute() const { return m_route; }

    // One step of velocity x dt along the route, vertical steps at half length.
    void update(float dt);

    void setLocation(const engine::Vec2& position);
    const engine::Vec2& getPosition() const { return m_position; }

    // Takes the first allowed angle whose window holds the direction; otherwise keeps the angle.
    void setDirection(const engine::Vec2& direction);
    // A random allowed angle, 0 when none is allowed.
    float getRandomAngle() const;

    void onFinish();

private:
    engine::Vec2 targetOf(RoutePoint& point) const;
    void fireTrigger(RoutePoint& point);

    RoutePoints m_route;
    engine::Vec2 m_position;
    float m_velocity = 0;
    float m_defaultVelocity = 0;
    std::vector<unsigned> m_allowAngles;
    unsigned m_angleThresold = 0;
    unsigned m_currentAngle = 0;
    FacingChoice m_facing;
    OnChangePosition m_onChangePosition;
    OnFinish m_onFinish;
    TrigerNotifier m_trigerNotifier;
};
