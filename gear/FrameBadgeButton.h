// A badge button refreshed every frame, for badges that follow the wall clock (chests that
// finish opening, the wheel's next free spin) rather than an observer.
#pragma once

#include "gear/NotificationButton.h"

class FrameBadgeButton : public NotificationButton {
public:
    bool init() override;
    void update(float dt) override;
    virtual void refresh() = 0;
};
