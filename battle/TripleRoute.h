// One road of a level: the layer of the units that walk it and its three lanes.
#pragma once

#include <vector>

#include "battle/BattleEnums.h"
#include "battle/RoutePoint.h"
#include "engine/core/Vec2.h"

using RoutePoints = std::vector<RoutePoint>;

struct TripleRoute {
    UnitLayer layer = kUnitLayerEarth;
    RoutePoints main;
    RoutePoints left;
    RoutePoints right;

    // Left and right by their values; any other value means the main lane.
    const RoutePoints& lane(int subType) const {
        if (subType == kRouteLeft) return left;
        if (subType == kRouteRight) return right;
        return main;
    }
};

// Whether the point lies closer than `radius` to a segment of the main lane; the distance found
// (2e36 without segments) goes to distanceOut when given.
bool checkPointOnRoute(const engine::Vec2& point, const TripleRoute& route, float radius, float* distanceOut);
