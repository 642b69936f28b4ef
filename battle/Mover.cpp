/*
 * Moves a unit along its own jittered copy of a route. setRoute stores the points, turns the unit
 * and puts it on the first one; each update then fires the triggers in reach, drops the points its
 * step passes and moves towards the next. These moves go through setLocation, which also turns the
 * unit and tells the position listener. Once the route runs empty the finish is reported, and
 * update does nothing until a new route is set.
 */
#include "battle/Mover.h"

#include <cmath>
#include <sstream>

#include "engine/core/ClampedCast.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

// Uniform in [-2, 2): units sharing a lane do not walk in single file.
float jitter() { return static_cast<float>((2 * randomUnit() - 1) * 2); }

// Windows wider than a full turn mean nothing, and a window of billions of degrees took
// millions of turns to wrap; a damaged threshold keeps the one it replaces.
constexpr ValueRange<float> kThresholdRange{0, 360};

}  // namespace

void Mover::load(const pugi::xml_node& element) {
    const pugi::xml_node params = element.child("params");
    std::stringstream angles(params.child("allowangles").attribute("value").as_string());
    for (std::string piece; std::getline(angles, piece, ',');) {
        m_allowAngles.push_back(static_cast<unsigned>(strToInt(piece)));
    }
    const pugi::xml_node thresold = params.child("thresold");
    const float degrees = checkedAttribute(thresold, "value", static_cast<float>(m_angleThresold), kThresholdRange);
    m_angleThresold = engine::clampedCast<unsigned>(degrees);
    m_facing.forget();
}

void Mover::setRoute(const RoutePoints& points) {
    m_route = points;
    // Only the stored position is shifted; a point that follows a dynamic position is walked to
    // without jitter.
    for (RoutePoint& point : m_route) {
        point.position.x += jitter();
        point.position.y += jitter();
    }
    if (m_route.empty()) {
        onFinish();
        return;
    }
    const engine::Vec2 direction =
        m_route.size() > 1 ? (m_route[1].position - m_route[0].position).getNormalized() : engine::Vec2(1, 0);
    setDirection(direction);
    setLocation(m_route.front().position);
}

engine::Vec2 Mover::targetOf(RoutePoint& point) const {
    return point.isDynamic() ? point.getDynamic() : point.position;
}

// The count falls in the mover's own copy, so the caller's route keeps its triggers; a count of 3
// gives one message in each of three updates within the radius.
void Mover::fireTrigger(RoutePoint& point) {
    --point.trigger;
    m_trigerNotifier(point.message);
}

void Mover::update(float dt) {
    if (m_route.empty()) return;
    const float step = m_velocity * dt;
    engine::Vec2 toPoint;
    while (true) {
        RoutePoint& point = m_route.front();
        toPoint = targetOf(point) - m_position;
        const float distance = toPoint.length();
        if (point.trigger != 0 && distance <= point.radius && m_trigerNotifier) fireTrigger(point);
        // A step of 0 makes the quotient infinite or NaN; the negated test stops on both, so a
        // standing unit drops no points.
        if (!(distance / step < 1)) break;
        m_route.erase(m_route.begin());
        if (m_route.empty()) break;
    }
    toPoint.normalize();
    // Straight across gives 1, straight up or down 0.5, and a direction with x 0.6 gives 0.8.
    const float isometric = (std::fabs(toPoint.x) + 1) / 2;
    setLocation(m_position + toPoint * (m_velocity * dt * isometric));
    // Comes after the move, so the last position is announced before the finish.
    if (m_route.empty()) onFinish();
}

void Mover::setLocation(const engine::Vec2& position) {
    const engine::Vec2 direction = (position - m_position).getNormalized();
    m_position = position;
    if (!direction.isZero()) setDirection(direction);
    if (m_onChangePosition) m_onChangePosition(m_position, direction);
}

void Mover::setDirection(const engine::Vec2& direction) {
    const int chosen = m_facing.choose(m_allowAngles, m_angleThresold, direction);
    if (chosen >= 0) m_currentAngle = m_allowAngles[static_cast<size_t>(chosen)];
}

float Mover::getRandomAngle() const {
    if (m_allowAngles.empty()) return 0;
    return static_cast<float>(m_allowAngles[static_cast<size_t>(randomNumber()) % m_allowAngles.size()]);
}

void Mover::onFinish() {
    if (m_onFinish) m_onFinish();
}
