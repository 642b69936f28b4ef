// Parabolic hops of a node while it moves: JumpBy moves by a delta, JumpTo to a point.
#pragma once

#include "engine/actions/PropertyAction.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the target by `delta` over the duration while making `jumps` equal hops of `height`
// points above the straight line; every hop lands back on the line.
class JumpBy : public PropertyAction<Vec2> {
public:
    static IntrusivePtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps) {
        return make_intrusive<JumpBy>(duration, delta, height, jumps);
    }
    bool init(float duration, const Vec2& delta, float height, int jumps);

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_by, m_height, m_jumps)); }
    IntrusivePtr<Action> reverse() const override { return create(m_duration, -m_by, m_height, m_jumps); }
    void update(float t) override;

protected:
    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& position) const override;

    float m_height = 0;
    int m_jumps = 0;
};

// Hops the target from where it is at the start to `position`.
class JumpTo : public PropertyTo<JumpBy> {
public:
    static IntrusivePtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps) {
        return make_intrusive<JumpTo>(duration, position, height, jumps);
    }
    bool init(float duration, const Vec2& position, float height, int jumps) {
        m_end = position;
        return JumpBy::init(duration, Vec2(), height, jumps);
    }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_end, m_height, m_jumps)); }
};

}  // namespace engine
