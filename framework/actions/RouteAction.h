// Builds the engine action that walks a node along a polyline of points at a fixed speed.
#pragma once

#include <vector>

#include "engine/actions/ActionSequence.h"
#include "engine/core/Vec2.h"

// One move-to per point after the first, each lasting distance(previous, point) / speed.
IntrusivePtr<engine::Sequence> createRouteAction(const std::vector<engine::Vec2>& points, float speed);
