// The garage's badge: how many lines have a next level the gems pay for.
#pragma once

#include "gear/GemBadgeButton.h"

class GarageButton : public GemBadgeButton {
public:
    static IntrusivePtr<GarageButton> create() { return make_intrusive<GarageButton>(); }
    void refresh(int gems) override;
    const char* typeName() const override { return "GarageButton"; }
};
