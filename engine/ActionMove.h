// Movement of a node's position: MoveBy moves by a delta, MoveTo to a point.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the target from where it is at the start by `delta`, linearly over the duration.
class MoveBy : public ActionInterval {
public:
    static IntrusivePtr<MoveBy> create(float duration, const Vec2& delta) { return make_intrusive<MoveBy>(duration, delta); }
    bool init(float duration, const Vec2& delta);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_start;
    Vec2 m_delta;
};

// Moves the target from where it is at the start to `position`.
class MoveTo : public MoveBy {
public:
    static IntrusivePtr<MoveTo> create(float duration, const Vec2& position) {
        return make_intrusive<MoveTo>(duration, position);
    }
    bool init(float duration, const Vec2& position);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

}  // namespace engine
