/*
 * Slot and level are read from the node names again on each refresh, so renaming or moving a
 * button changes what its mark stands for.
 */
#include "gear/GarageSlotButton.h"

#include "gear/Garage.h"

// Skips the four letters of "slot", so "slot2" gives 2.
std::optional<int> GarageSlotButton::getSlotIndex() const {
    const std::optional<int> slot = getParent() ? Garage::indexIn(getParent()->getName(), 4) : std::nullopt;
    return slot && *slot < static_cast<int>(Garage::names().size()) ? slot : std::nullopt;
}

// Skips "upg": "upg3" gives 3, "upg0" nothing.
std::optional<int> GarageSlotButton::getUpgradeIndex() const {
    const std::optional<int> level = Garage::indexIn(getName(), 3);
    return level && *level >= 1 && *level <= Garage::kLevels ? level : std::nullopt;
}

void GarageSlotButton::refresh(int gems) {
    const std::optional<int> slot = getSlotIndex();
    const std::optional<int> level = getUpgradeIndex();
    if (!slot || !level) {
        setNotificationVisible(false);
        return;
    }
    const std::string& name = Garage::names()[*slot];
    setNotificationVisible(*level == Garage::level(name) + 1 && gems >= Garage::cost(name, *level));
}
