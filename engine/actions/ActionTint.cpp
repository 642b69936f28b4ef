/*
 * Keeps the colour in float channels and rounds only when writing to the node, so rounding does
 * not build up from one update to the next. startWithTarget records the start colour; TintTo then
 * derives its delta from it, and both classes share the same update.
 */
#include "engine/actions/ActionTint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClampedCast.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Clamps before the cast, since a value such as 300 would wrap to 44 in a uint8_t.
uint8_t toChannel(float value) { return uint8_t(std::lround(std::clamp(value, 0.f, 255.f))); }

}  // namespace

bool TintBy::init(float duration, int dr, int dg, int db) {
    m_delta = {float(dr), float(dg), float(db)};
    return initWithDuration(duration);
}

IntrusivePtr<Action> TintBy::clone() const {
    return finishClone(create(m_duration, clampedCast<int>(m_delta[0]), clampedCast<int>(m_delta[1]), clampedCast<int>(m_delta[2])));
}

IntrusivePtr<Action> TintBy::reverse() const {
    return create(m_duration, clampedCast<int>(-m_delta[0]), clampedCast<int>(-m_delta[1]), clampedCast<int>(-m_delta[2]));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& color = target->getColor();
    m_start = {float(color.r), float(color.g), float(color.b)};
}

void TintBy::update(float t) {
    if (!m_target) return;
    Channels now{};
    for (size_t i = 0; i < now.size(); ++i) now[i] = m_start[i] + m_delta[i] * t;
    m_target->setColor(Color3B(toChannel(now[0]), toChannel(now[1]), toChannel(now[2])));
}

bool TintTo::init(float duration, int r, int g, int b) {
    m_end = {float(std::clamp(r, 0, 255)), float(std::clamp(g, 0, 255)), float(std::clamp(b, 0, 255))};
    // The zero deltas only stand until startWithTarget works out the real ones.
    return TintBy::init(duration, 0, 0, 0);
}

IntrusivePtr<Action> TintTo::clone() const {
    return finishClone(create(m_duration, int(m_end[0]), int(m_end[1]), int(m_end[2])));
}

void TintTo::startWithTarget(Node* target) {
    // Must come first, as it fills m_start; going from 200 to 50 then gives a delta of -150, and t
    // = 0.5 shows 125.
    TintBy::startWithTarget(target);
    for (size_t i = 0; i < m_delta.size(); ++i) m_delta[i] = m_end[i] - m_start[i];
}

}  // namespace engine
