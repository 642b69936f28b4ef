/*
 * Chains one timed move per leg of the route; fewer than two points give an empty list of moves.
 */
#include "framework/actions/RouteAction.h"

#include "engine/actions/ActionMove.h"

IntrusivePtr<engine::Sequence> createRouteAction(const std::vector<engine::Vec2>& points, float speed) {
    engine::FiniteTimeActions moves;
    for (size_t i = 1; i < points.size(); ++i) {
        // A leg of 100 at speed 50 lasts 2; a speed of 0 or less gives 0 instead of a division by
        // zero.
        const float duration = speed > 0 ? points[i - 1].distance(points[i]) / speed : 0.f;
        moves.push_back(engine::MoveTo::create(duration, points[i]));
    }
    return engine::Sequence::create(moves);
}
