// Skewing of a node: SkewBy adds to the start skew angles, SkewTo reaches given angles.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Adds x and y degrees to the target's skew angles at the start, linearly over the duration.
class SkewBy : public ActionInterval {
public:
    static IntrusivePtr<SkewBy> create(float duration, float dx, float dy) { return make_intrusive<SkewBy>(duration, dx, dy); }
    bool init(float duration, float dx, float dy);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_start;  // skew x and y at the start
    Vec2 m_delta;
};

// Takes the target's skew angles to x and y degrees.
class SkewTo : public SkewBy {
public:
    static IntrusivePtr<SkewTo> create(float duration, float x, float y) { return make_intrusive<SkewTo>(duration, x, y); }
    bool init(float duration, float x, float y);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

}  // namespace engine
