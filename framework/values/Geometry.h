// Angles, directions and distances of the game's plane; directions grow clockwise on screen.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

// Degrees from a to b: -atan2(a x b, a . b).
float getAngle(const engine::Vec2& a, const engine::Vec2& b);
// (cos t, -sin t) for t = degrees in radians.
engine::Vec2 getVectorByDirection(float degrees);
float getDirectionByVector(const engine::Vec2& v);
// Interpolates the short way round; the result is in [0, 360).
float lerpDegrees(float a, float b, float t);
// Distance from p to the infinite line through a and b.
float getDistance(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b);
// Distance from p to segment a-b when the perpendicular's foot lies on it, else kNoSegmentDistance.
float distanse_pointToLineSegment(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p);
inline constexpr float kNoSegmentDistance = 1e37f;
// `count` points on the circle of `radius` around the origin, starting at `startDegrees`.
void computePointsByRadius(std::vector<engine::Vec2>& points, float radius, int count, float startDegrees);
// Whether b lies within the circle of radius r around a (the edge counts).
bool checkRadius(const engine::Vec2& a, const engine::Vec2& b, float r);
// Whether p lies within the ellipse of radius r around c that is two thirds as tall as it is
// wide: vertical distances count 1.5 times (the edge counts).
bool checkRadiusByEllipse(const engine::Vec2& c, const engine::Vec2& p, float r);
