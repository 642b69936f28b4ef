/*
 * Takes the smallest distance from the point to the main lane's segments, each joining two
 * neighbouring points; the side lanes play no part.
 */
#include "battle/TripleRoute.h"

#include <algorithm>

#include "framework/values/Geometry.h"

bool checkPointOnRoute(const engine::Vec2& point, const TripleRoute& route, float radius, float* distanceOut) {
    float nearest = 2e36f;
    for (size_t i = 1; i < route.main.size(); ++i) {
        nearest = std::min(nearest, distanse_pointToLineSegment(route.main[i - 1].position, route.main[i].position, point));
    }
    if (distanceOut) *distanceOut = nearest;
    return nearest < radius;
}
