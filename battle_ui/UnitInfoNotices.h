// The notices of new enemies: the first time a kind of unit with an info page ("ini/unitinfo/")
// joins a battle, its icon flies to a row at the right edge of the screen, and the profile keeps
// that the kind was shown (and the list of kinds met, for the wiki). Owns where the icons go.
#pragma once

#include "battle/Unit.h"

class UnitInfoNotices {
public:
    // The icons go into the screen overlay.
    explicit UnitInfoNotices(engine::Node& overlay) : m_overlay(&overlay) {}

    // Shows the unit's icon when its kind has a page and was never shown before.
    void noticeUnit(Unit* unit) const;
    // One row down from the icons already shown.
    void showIcon(Unit* unit) const;
    // The remaining icons move up into the rows, leaving out the removed one.
    void moveIcons(engine::Node* removed) const;

private:
    IntrusivePtr<engine::Node> m_overlay;
};
