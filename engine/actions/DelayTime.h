// An interval that changes nothing: a wait inside sequences and the padding of spawns.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static IntrusivePtr<DelayTime> create(float duration) { return make_intrusive<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration)); }
    IntrusivePtr<Action> reverse() const override { return clone(); }
};

}  // namespace engine
