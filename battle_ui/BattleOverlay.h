// The battle's screen overlay: the node "interface" over the map (it does not scroll) with the
// battle menu, and what shows in it, the money labels and the notices of new units. The build
// menu and the wave icons go into it as well. Owns the node and the battle menu.
#pragma once

#include "battle_ui/MoneyFlyers.h"
#include "battle_ui/UnitInfoNotices.h"
#include "engine/ui/Menu.h"

class BattleOverlay {
public:
    // Adds the overlay to `layer`; money labels over the map go into `mapLayer`.
    BattleOverlay(engine::Node& layer, engine::Node& mapLayer);
    BattleOverlay(const BattleOverlay&) = delete;
    BattleOverlay& operator=(const BattleOverlay&) = delete;

    engine::Node& node() const { return *m_node; }
    // The menu "menu", off until the map is the player's.
    engine::Menu& battleMenu() const { return *m_battleMenu; }
    const MoneyFlyers& money() const { return m_money; }
    UnitInfoNotices& notices() { return m_notices; }
    const UnitInfoNotices& notices() const { return m_notices; }

private:
    IntrusivePtr<engine::Node> m_node;
    IntrusivePtr<engine::Menu> m_battleMenu;
    MoneyFlyers m_money;
    UnitInfoNotices m_notices;
};
