// The reward wheel's badge: shown while a free spin is waiting.
#pragma once

#include "gear/FrameBadgeButton.h"

class RouletteButton : public FrameBadgeButton {
public:
    static IntrusivePtr<RouletteButton> create() { return make_intrusive<RouletteButton>(); }
    void refresh() override;
    const char* typeName() const override { return "RouletteButton"; }
};
