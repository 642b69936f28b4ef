// One point of a route: where to walk, and the message it may fire at units passing close by.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Vec2.h"

class RoutePoint {
public:
    // Resolves a dynamic point against the board's route unit (see GameBoard::refreshDynamicRoute).
    using Resolver = std::function<void(RoutePoint& point)>;

    RoutePoint() = default;
    explicit RoutePoint(const engine::Vec2& position) : position(position) {}
    RoutePoint(const RoutePoint&) = default;
    RoutePoint& operator=(const RoutePoint&) = default;
    // Copies, then the source stops following the dynamic position.
    RoutePoint(RoutePoint&& other) noexcept;
    RoutePoint& operator=(RoutePoint&& other) noexcept;
    // Replaces the position only.
    RoutePoint& operator=(const engine::Vec2& point);

    // The pointer is not owned; dynamic becomes whether it is set.
    void setDynamicPoint(const engine::Vec2* point);
    void setDynamic(bool dynamic) { m_dynamic = dynamic; }
    bool isDynamic() const { return m_dynamic; }
    const engine::Vec2* getDynamicPoint() const { return m_dynamicPoint; }

    // Lets the resolver update the point, then gives the resolved position if any, else its own.
    engine::Vec2 getDynamic();

    // The board installs its resolver while it lives; without one a point is just its position.
    static void setResolver(Resolver resolver);

    engine::Vec2 position;
    int32_t trigger = 0;
    float radius = 0;
    std::string message;

private:
    void takeFrom(RoutePoint& other);

    bool m_dynamic = false;
    const engine::Vec2* m_dynamicPoint = nullptr;
};
