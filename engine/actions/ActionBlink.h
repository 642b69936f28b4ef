// Blinking of a node: visibility toggled a number of times, then restored.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Splits the duration into `times` blinks; each shows the target's visibility at the start for
// its first half and the opposite for its second half. Stopping, or the end, restores it.
class Blink : public ActionInterval {
public:
    static IntrusivePtr<Blink> create(float duration, int times) { return make_intrusive<Blink>(duration, times); }
    bool init(float duration, int times);

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_times)); }
    IntrusivePtr<Action> reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int m_times = 0;
    bool m_originalVisible = true;
};

}  // namespace engine
