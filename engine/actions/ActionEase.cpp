/*
 * Bends the progress of an inner interval: update maps t through the subclass's curve and passes
 * the result to the inner action, whose own step is not used. The wrapper shares the inner's
 * duration and forwards start and stop, so both have the same target. Clone and reverse build a
 * new inner action and let wrap put the matching curve around it.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {

// --- the wrapper -------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ease: no action to ease");
        return false;
    }
    m_inner = action;
    return initWithDuration(action->getDuration());
}

// The temporary inner clone lives until the end of this expression, by which time the new ease
// holds its own reference.
IntrusivePtr<Action> ActionEase::clone() const { return finishClone(wrap(cloneOf(*m_inner), false)); }

IntrusivePtr<Action> ActionEase::reverse() const {
    IntrusivePtr<ActionInterval> back = reverseOf(*m_inner);
    return back ? IntrusivePtr<Action>(wrap(back, true)) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner stops first, so it can still restore its target, as Blink does.
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { m_inner->update(ease(t)); }

// --- curves --------------------------------------------------------------------------------

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The overshoot of the back curves (about 10 %), and the larger one of back in-out.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolic arcs of decreasing height, landing on 1.
float bounceOut(float t) {
    // Since k = w * w, neighbouring arcs meet at exactly 1. For t = 0.5 the second arc applies: t
    // becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) { t -= 1.5f / w; return k * t * t + 0.75f; }
    if (t < 2.5f / w) { t -= 2.25f / w; return k * t * t + 0.9375f; }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

// Negative until t = s / (s + 1), about 0.63 for kBack, which is the pull backwards; t = 0.5 gives
// about -0.088.
float backIn(float t, float s) { return t * t * ((s + 1) * t - s); }

// t^r that stays defined when an outer overshooting ease hands in a negative t.
float signedPow(float t, float rate) { return t < 0 ? -std::pow(-t, rate) : std::pow(t, rate); }

// In on the first half, the mirrored out on the second, each squeezed into its half.
template <class In>
float inOut(float t, In in) {
    // The halves join at 0.5 because in(1) is 1. For t = 0.75 the result is 1 - 0.5 * in(0.5).
    return t < 0.5f ? 0.5f * in(2 * t) : 1 - 0.5f * in(2 - 2 * t);
}

}  // namespace

float easeValue(EaseCurve curve, float t) {
    switch (curve) {
        case EaseCurve::BounceIn: return bounceIn(t);
        case EaseCurve::BounceOut: return bounceOut(t);
        case EaseCurve::BounceInOut: return inOut(t, bounceIn);
        case EaseCurve::BackIn: return backIn(t, kBack);
        case EaseCurve::BackOut: return 1 - backIn(1 - t, kBack);
        case EaseCurve::BackInOut: return inOut(t, [](float u) { return backIn(u, kBackInOut); });
        case EaseCurve::SineIn: return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut: return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut: return 0.5f * (1 - std::cos(t * kPi));
    }
    return t;
}

float easeValue(EaseRateCurve curve, float t, float rate) {
    switch (curve) {
        case EaseRateCurve::In: return signedPow(t, rate);
        // The inverse power of In: with rate 2, t = 0.25 gives 0.5.
        case EaseRateCurve::Out: return signedPow(t, 1 / rate);
        case EaseRateCurve::InOut: return inOut(t, [rate](float u) { return signedPow(u, rate); });
    }
    return t;
}

// --- Bezier ----------------------------------------------------------------------------------

bool EaseBezier::init(ActionInterval* action, float p0, float p1, float p2, float p3) {
    m_p[0] = p0;
    m_p[1] = p1;
    m_p[2] = p2;
    m_p[3] = p3;
    return initWithAction(action);
}

float EaseBezier::ease(float t) const {
    const float u = 1 - t;
    return u * u * u * m_p[0] + 3 * u * u * t * m_p[1] + 3 * u * t * t * m_p[2] + t * t * t * m_p[3];
}

IntrusivePtr<ActionEase> EaseBezier::wrap(ActionInterval* inner, bool mirror) const {
    // Reversed motion needs 1 - ease(1 - t). Swapping t and 1 - t reverses the order of the
    // weights, and as they sum to 1 each value becomes its complement: 0, 0.1, 0.6, 1 turns into
    // 0, 0.4, 0.9, 1.
    if (mirror) return create(inner, 1 - m_p[3], 1 - m_p[2], 1 - m_p[1], 1 - m_p[0]);
    return create(inner, m_p[0], m_p[1], m_p[2], m_p[3]);
}

}  // namespace engine
