// The ease family: wrappers that run an inner interval with its progress mapped through a curve
// (rate, bounce, back, sine, cubic Bezier).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner interval over the same duration, feeding it ease(t) instead of t. Subclasses
// give the curve and how to wrap another inner action with the same or the mirrored curve.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    // The curve; 0 maps to 0 and 1 to 1, values in between may leave 0..1 (overshoot).
    virtual float ease(float t) const = 0;

    IntrusivePtr<Action> clone() const override;
    // The inner action reversed, under the mirrored curve; null when the inner has no reverse.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Fails on a null action.
    bool initWithAction(ActionInterval* action);
    // The same kind of ease around `inner`; with `mirrored`, the curve of the reversed motion.
    virtual IntrusivePtr<ActionEase> wrap(ActionInterval* inner, bool mirrored) const = 0;

    IntrusivePtr<ActionInterval> m_inner;
};

// The fixed curves. Each In/Out pair is mirrored (out(t) = 1 - in(1 - t)); InOut is symmetric.
enum class EaseCurve { BounceIn, BounceOut, BounceInOut, BackIn, BackOut, BackInOut, SineIn, SineOut, SineInOut };
// The curves with a rate r: In = t^r, Out = t^(1/r), InOut = t^r on each half.
enum class EaseRateCurve { In, Out, InOut };

float easeValue(EaseCurve curve, float t);
float easeValue(EaseRateCurve curve, float t, float rate);

constexpr EaseCurve mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::BounceIn: return EaseCurve::BounceOut;
        case EaseCurve::BounceOut: return EaseCurve::BounceIn;
        case EaseCurve::BackIn: return EaseCurve::BackOut;
        case EaseCurve::BackOut: return EaseCurve::BackIn;
        case EaseCurve::SineIn: return EaseCurve::SineOut;
        case EaseCurve::SineOut: return EaseCurve::SineIn;
        default: return curve;
    }
}
// In and Out swap, as the opposite ease of the reversed motion.
constexpr EaseRateCurve mirrored(EaseRateCurve curve) {
    switch (curve) {
        case EaseRateCurve::In: return EaseRateCurve::Out;
        case EaseRateCurve::Out: return EaseRateCurve::In;
        default: return curve;
    }
}

// An ease with one of the fixed curves.
template <EaseCurve Curve>
class EaseFixed : public ActionEase {
public:
    static IntrusivePtr<EaseFixed> create(ActionInterval* action) { return make_intrusive<EaseFixed>(action); }
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override { return easeValue(Curve, t); }

protected:
    IntrusivePtr<ActionEase> wrap(ActionInterval* inner, bool mirror) const override {
        if (mirror) return EaseFixed<mirrored(Curve)>::create(inner);
        return create(inner);
    }
};

// An ease with one of the rate curves.
template <EaseRateCurve Curve>
class EaseRate : public ActionEase {
public:
    static IntrusivePtr<EaseRate> create(ActionInterval* action, float rate) { return make_intrusive<EaseRate>(action, rate); }
    bool init(ActionInterval* action, float rate) {
        m_rate = rate;
        return initWithAction(action);
    }
    float getRate() const { return m_rate; }
    float ease(float t) const override { return easeValue(Curve, t, m_rate); }

protected:
    IntrusivePtr<ActionEase> wrap(ActionInterval* inner, bool mirror) const override {
        if (mirror) return EaseRate<mirrored(Curve)>::create(inner, m_rate);
        return create(inner, m_rate);
    }

private:
    float m_rate = 1;
};

using EaseIn = EaseRate<EaseRateCurve::In>;
using EaseOut = EaseRate<EaseRateCurve::Out>;
using EaseInOut = EaseRate<EaseRateCurve::InOut>;
using EaseBounceIn = EaseFixed<EaseCurve::BounceIn>;
using EaseBounceOut = EaseFixed<EaseCurve::BounceOut>;
using EaseBounceInOut = EaseFixed<EaseCurve::BounceInOut>;
using EaseBackIn = EaseFixed<EaseCurve::BackIn>;
using EaseBackOut = EaseFixed<EaseCurve::BackOut>;
using EaseBackInOut = EaseFixed<EaseCurve::BackInOut>;
using EaseSineIn = EaseFixed<EaseCurve::SineIn>;
using EaseSineOut = EaseFixed<EaseCurve::SineOut>;
using EaseSineInOut = EaseFixed<EaseCurve::SineInOut>;

// Maps time through the cubic Bernstein polynomial of four control values:
// (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3.
class EaseBezier : public ActionEase {
public:
    static IntrusivePtr<EaseBezier> create(ActionInterval* action, float p0, float p1, float p2, float p3) {
        return make_intrusive<EaseBezier>(action, p0, p1, p2, p3);
    }
    bool init(ActionInterval* action, float p0, float p1, float p2, float p3);
    float ease(float t) const override;

protected:
    // Mirrored: the control values 1 - p3, 1 - p2, 1 - p1, 1 - p0.
    IntrusivePtr<ActionEase> wrap(ActionInterval* inner, bool mirror) const override;

private:
    float m_p[4] = {0, 0, 0, 0};
};

}  // namespace engine
