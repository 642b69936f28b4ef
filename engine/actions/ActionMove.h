// Movement of a node's position: MoveBy moves by a delta, MoveTo to a point.
#pragma once

#include "engine/actions/PropertyAction.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the target from where it is at the start by `delta`, linearly over the duration.
class MoveBy : public PropertyAction<Vec2> {
public:
    static IntrusivePtr<MoveBy> create(float duration, const Vec2& delta) { return make_intrusive<MoveBy>(duration, delta); }
    bool init(float duration, const Vec2& delta) { return initBy(duration, delta); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_by)); }
    IntrusivePtr<Action> reverse() const override { return create(m_duration, -m_by); }

protected:
    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& position) const override;
};

// Moves the target from where it is at the start to `position`.
class MoveTo : public PropertyTo<MoveBy> {
public:
    static IntrusivePtr<MoveTo> create(float duration, const Vec2& position) {
        return make_intrusive<MoveTo>(duration, position);
    }
    bool init(float duration, const Vec2& position) { return initTo(duration, position); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_end)); }
};

}  // namespace engine
