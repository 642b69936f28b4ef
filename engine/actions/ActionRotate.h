// Rotation of a node in degrees clockwise: RotateBy turns by an angle, RotateTo to an angle.
#pragma once

#include "engine/actions/PropertyAction.h"

namespace engine {

// Turns the target by `degrees` (positive = clockwise) from its rotation at the start.
class RotateBy : public PropertyAction<float> {
public:
    static IntrusivePtr<RotateBy> create(float duration, float degrees) { return make_intrusive<RotateBy>(duration, degrees); }
    bool init(float duration, float degrees) { return initBy(duration, degrees); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_by)); }
    IntrusivePtr<Action> reverse() const override { return create(m_duration, -m_by); }

protected:
    float read(const Node& target) const override;
    void write(Node& target, const float& degrees) const override;
};

// Turns the target the shortest way to `degrees`, ending on exactly that rotation value.
class RotateTo : public PropertyTo<RotateBy> {
public:
    static IntrusivePtr<RotateTo> create(float duration, float degrees) { return make_intrusive<RotateTo>(duration, degrees); }
    bool init(float duration, float degrees) { return initTo(duration, degrees); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_end)); }
    void startWithTarget(Node* target) override;
};

}  // namespace engine
