#include "rewards/RouletteSpin.h"

#include <algorithm>
#include <cmath>

namespace {

// Angle into [0, 360).
float wrapped(float degrees) {
    const float angle = std::fmod(degrees, 360.f);
    return angle < 0 ? angle + 360.f : angle;
}

}  // namespace

RouletteSpin::RouletteSpin(float fullSpeedTime, float slowingTime, float speed)
    : m_fullSpeedTime(fullSpeedTime),
      m_slowingTime(slowingTime),
      m_slowingTimeInitial(slowingTime),
      m_speed(std::isfinite(speed) ? speed : 0),
      m_speedInitial(m_speed) {
    // A full speed that is no number would never end: the wheel stops at the first frame.
    if (!std::isfinite(m_fullSpeedTime)) m_fullSpeedTime = m_slowingTimeInitial = 0;
}

RouletteSpin::Step RouletteSpin::step(float rotation, float dt, int sectors) {
    Step result{rotation, false};
    if (!isTurning()) return result;
    sectors = std::clamp(sectors, 1, 360);
    const float width = 360.f / static_cast<float>(sectors);
    const float from = wrapped(rotation) - 360.f;  // in [-360, 0)
    const float to = from - m_speed * dt;
    // Borders lie at -(width / 2 + width * e); count how many lie in (to, from).
    const auto bordersAbove = [width](float angle) { return std::floor((angle + width / 2) / width); };
    result.crossedBorder = bordersAbove(from) != bordersAbove(to) && to < from;
    const float rest = wrapped(to);
    result.rotation = rest == 0.f ? 0.f : rest - 360.f;
    m_fullSpeedTime -= dt;
    if (!(m_fullSpeedTime > 0)) slowDown(dt);
    return result;
}

void RouletteSpin::slowDown(float dt) {
    // A slowing time of 0 or below, or any value that is no number, would slow the wheel to
    // NaN or speed it up for ever: the wheel stops when its full speed ends.
    if (!(m_slowingTimeInitial > 0) || !std::isfinite(m_slowingTimeInitial) || !std::isfinite(m_slowingTime) ||
        !std::isfinite(dt)) {
        m_speed = 0;
        return;
    }
    m_slowingTime -= dt;
    m_speed = m_speedInitial * std::max(m_slowingTime / m_slowingTimeInitial, 0.f);
}

int RouletteSpin::sectorAt(float rotation, int sectors) {
    sectors = std::clamp(sectors, 1, 360);
    const int width = 360 / sectors;
    const float x = wrapped(static_cast<float>(180 / sectors) - rotation);
    return std::min(static_cast<int>(x) / width, sectors - 1);
}
