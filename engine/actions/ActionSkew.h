// Skewing of a node: SkewBy adds to the start skew angles, SkewTo reaches given angles.
#pragma once

#include "engine/actions/PropertyAction.h"
#include "engine/core/Vec2.h"

namespace engine {

// Adds x and y degrees to the target's skew angles at the start, linearly over the duration.
class SkewBy : public PropertyAction<Vec2> {
public:
    static IntrusivePtr<SkewBy> create(float duration, float dx, float dy) { return make_intrusive<SkewBy>(duration, dx, dy); }
    bool init(float duration, float dx, float dy) { return initBy(duration, Vec2(dx, dy)); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_by.x, m_by.y)); }
    IntrusivePtr<Action> reverse() const override { return create(m_duration, -m_by.x, -m_by.y); }

protected:
    // Skew x and y as one value.
    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& skew) const override;
};

// Takes the target's skew angles to x and y degrees.
class SkewTo : public PropertyTo<SkewBy> {
public:
    static IntrusivePtr<SkewTo> create(float duration, float x, float y) { return make_intrusive<SkewTo>(duration, x, y); }
    bool init(float duration, float x, float y) { return initTo(duration, Vec2(x, y)); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_end.x, m_end.y)); }
};

}  // namespace engine
