/*
 * Does the angle and distance arithmetic of the plane without shared state. The negated sine and
 * atan2 match each other, so getDirectionByVector undoes getVectorByDirection up to whole turns.
 */
#include "framework/values/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

float getAngle(const engine::Vec2& a, const engine::Vec2& b) {
    return static_cast<float>(-std::atan2(a.x * b.y - b.x * a.y, a.x * b.x + a.y * b.y) * kDegreesPerRadian);
}

engine::Vec2 getVectorByDirection(float degrees) {
    const double radians = degrees / kDegreesPerRadian;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(-std::sin(radians))};
}

float getDirectionByVector(const engine::Vec2& v) {
    return static_cast<float>(-std::atan2(v.y, v.x) * kDegreesPerRadian);
}

float lerpDegrees(float a, float b, float t) {
    // Lifts the smaller angle by one turn: 350 to 10 becomes 350 to 370, so t = 0.5 gives 360,
    // reduced to 0 below. One turn is enough while the inputs differ by at most 540.
    if (std::fabs(b - a) > 180) {
        if (a < b) {
            a += 360;
        } else {
            b += 360;
        }
    }
    float r = std::fmod(a + (b - a) * t, 360.f);
    if (r < 0) r += 360;
    // Adding 360 to a tiny negative r can round to exactly 360, which must become 0.
    return r >= 360 ? r - 360 : r;
}

float getDistance(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b) {
    const engine::Vec2 line = b - a;
    const float length = line.length();
    // Coinciding a and b give no line to divide by, so the distance to that point stands in.
    if (length == 0) return p.distance(a);
    return std::fabs(line.cross(p - a)) / length;
}

float distanse_pointToLineSegment(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p) {
    const engine::Vec2 line = b - a;
    const float lengthSquared = line.lengthSquared();
    if (lengthSquared == 0) return p.distance(a);  // the segment is a point, the foot is on it
    // The foot's place along the segment, 0 at a and 1 at b: a (0,0), b (10,0), p (5,3) give t =
    // 0.5 and distance 3.
    const float t = (p - a).dot(line) / lengthSquared;
    if (t < 0 || t > 1) return kNoSegmentDistance;
    return p.distance(a + line * t);
}

void computePointsByRadius(std::vector<engine::Vec2>& points, float radius, int count, float startDegrees) {
    points.resize(count > 0 ? static_cast<size_t>(count) : 0);
    const double start = startDegrees / kDegreesPerRadian;
    for (size_t i = 0; i < points.size(); ++i) {
        const double phi = start + 2 * std::numbers::pi / count * static_cast<double>(i);
        points[i] = engine::Vec2(static_cast<float>(std::cos(phi)), static_cast<float>(std::sin(phi))) * radius;
    }
}

bool checkRadius(const engine::Vec2& a, const engine::Vec2& b, float r) { return (a - b).lengthSquared() <= r * r; }

bool checkRadiusByEllipse(const engine::Vec2& c, const engine::Vec2& p, float r) {
    const float dx = c.x - p.x;
    // With r = 30, a point 20 straight above the centre gives dy = 30 and still counts.
    const float dy = 1.5f * std::fabs(c.y - p.y);
    return dx * dx + dy * dy <= r * r;
}
