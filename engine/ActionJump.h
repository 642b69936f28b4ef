// Parabolic hops of a node while it moves: JumpBy moves by a delta, JumpTo to a point.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the target by `delta` over the duration while making `jumps` equal hops of `height`
// points above the straight line; every hop lands back on the line.
class JumpBy : public ActionInterval {
public:
    static IntrusivePtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps) {
        return make_intrusive<JumpBy>(duration, delta, height, jumps);
    }
    bool init(float duration, const Vec2& delta, float height, int jumps);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_start;
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 0;
};

// Hops the target from where it is at the start to `position`.
class JumpTo : public JumpBy {
public:
    static IntrusivePtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps) {
        return make_intrusive<JumpTo>(duration, position, height, jumps);
    }
    bool init(float duration, const Vec2& position, float height, int jumps);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

}  // namespace engine
