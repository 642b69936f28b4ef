// Scaling of a node: ScaleBy multiplies the start scale, ScaleTo reaches a scale.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Multiplies the target's x and y scale at the start by the factors, linearly over the duration.
class ScaleBy : public ActionInterval {
public:
    static IntrusivePtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static IntrusivePtr<ScaleBy> create(float duration, float sx, float sy) {
        return make_intrusive<ScaleBy>(duration, sx, sy);
    }
    bool init(float duration, float sx, float sy);

    IntrusivePtr<Action> clone() const override;
    // Divides by the factors; null when a factor is 0.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_start;  // x and y scale at the start
    Vec2 m_delta;
    Vec2 m_factor;
};

// Takes the target's x and y scale to the given values.
class ScaleTo : public ScaleBy {
public:
    static IntrusivePtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static IntrusivePtr<ScaleTo> create(float duration, float sx, float sy) {
        return make_intrusive<ScaleTo>(duration, sx, sy);
    }
    bool init(float duration, float sx, float sy);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

}  // namespace engine
