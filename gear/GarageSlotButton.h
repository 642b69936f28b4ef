// A garage level button's mark: shown when it is the slot's next level and the gems pay for it.
// The slot comes from the parent's name ("slot<i>"), the level from its own ("upg<j>"); a name
// without a valid number hides the mark.
#pragma once

#include <optional>

#include "gear/GemBadgeButton.h"

class GarageSlotButton : public GemBadgeButton {
public:
    static IntrusivePtr<GarageSlotButton> create() { return make_intrusive<GarageSlotButton>(); }
    void refresh(int gems) override;
    std::optional<int> getSlotIndex() const;
    std::optional<int> getUpgradeIndex() const;
    const char* typeName() const override { return "GarageSlotButton"; }
};
