// Rotation of a node in degrees clockwise: RotateBy turns by an angle, RotateTo to an angle.
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the target by `degrees` (positive = clockwise) from its rotation at the start.
class RotateBy : public ActionInterval {
public:
    static IntrusivePtr<RotateBy> create(float duration, float degrees) { return make_intrusive<RotateBy>(duration, degrees); }
    bool init(float duration, float degrees);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_start = 0;
    float m_delta = 0;
};

// Turns the target the shortest way to `degrees`, ending on exactly that rotation value.
class RotateTo : public RotateBy {
public:
    static IntrusivePtr<RotateTo> create(float duration, float degrees) { return make_intrusive<RotateTo>(duration, degrees); }
    bool init(float duration, float degrees);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    float m_end = 0;
};

}  // namespace engine
