/*
 * Lets a route point follow a position kept elsewhere; one resolver shared by all points may
 * refresh that link each time the dynamic position is asked for.
 */
#include "battle/RoutePoint.h"

namespace {
RoutePoint::Resolver& resolver() {
    static RoutePoint::Resolver instance;
    return instance;
}
}  // namespace

RoutePoint::RoutePoint(RoutePoint&& other) noexcept { takeFrom(other); }

RoutePoint& RoutePoint::operator=(RoutePoint&& other) noexcept {
    // Without this check a self-move would clear the point's own dynamic link.
    if (this != &other) takeFrom(other);
    return *this;
}

RoutePoint& RoutePoint::operator=(const engine::Vec2& point) {
    position = point;
    return *this;
}

void RoutePoint::takeFrom(RoutePoint& other) {
    *this = static_cast<const RoutePoint&>(other);
    other.m_dynamic = false;
    other.m_dynamicPoint = nullptr;
}

void RoutePoint::setDynamicPoint(const engine::Vec2* point) {
    m_dynamicPoint = point;
    m_dynamic = point != nullptr;
}

engine::Vec2 RoutePoint::getDynamic() {
    // Runs first because it may set or clear the pointer read next.
    if (resolver()) resolver()(*this);
    return m_dynamicPoint ? *m_dynamicPoint : position;
}

void RoutePoint::setResolver(Resolver newResolver) { resolver() = std::move(newResolver); }
