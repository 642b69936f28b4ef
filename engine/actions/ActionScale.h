// Scaling of a node: ScaleBy multiplies the start scale, ScaleTo reaches a scale.
#pragma once

#include "engine/actions/PropertyAction.h"
#include "engine/core/Vec2.h"

namespace engine {

// Multiplies the target's x and y scale at the start by the factors, linearly over the duration.
class ScaleBy : public PropertyAction<Vec2> {
public:
    static IntrusivePtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static IntrusivePtr<ScaleBy> create(float duration, float sx, float sy) {
        return make_intrusive<ScaleBy>(duration, sx, sy);
    }
    bool init(float duration, float sx, float sy) { return initBy(duration, Vec2(sx, sy)); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_by.x, m_by.y)); }
    // Divides by the factors; null when a factor is 0.
    IntrusivePtr<Action> reverse() const override;

protected:
    // x and y scale as one value.
    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& scale) const override;
    Vec2 deltaFrom(const Vec2& start) const override;
};

// Takes the target's x and y scale to the given values.
class ScaleTo : public PropertyTo<ScaleBy> {
public:
    static IntrusivePtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static IntrusivePtr<ScaleTo> create(float duration, float sx, float sy) {
        return make_intrusive<ScaleTo>(duration, sx, sy);
    }
    bool init(float duration, float sx, float sy) { return initTo(duration, Vec2(sx, sy)); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_end.x, m_end.y)); }
};

}  // namespace engine
