// The two menus of the map: the build menu over a marked tower place and the tower menu around
// the tower (or base) the player chose. Owns both menus, the chosen unit and the towers the
// build menu must not offer in this level.
#pragma once

#include <string>
#include <vector>

#include "battle/TowerPlace.h"
#include "battle/Unit.h"
#include "battle_ui/MenuCreateTower.h"
#include "battle_ui/MenuTower.h"

class TowerMenus {
public:
    // Builds both menus closed: the tower menu in map space (`mapLayer`), the build menu in the
    // screen overlay. Towers excluded before are kept from the build menu.
    void create(engine::Node& mapLayer, engine::Node& overlay);

    MenuCreateTower* buildMenu() const { return m_buildMenu.get(); }
    MenuTower* towerMenu() const { return m_towerMenu.get(); }
    void hideBuildMenu() const;
    void hideTowerMenu() const;
    // Closes the tower menu and opens the build menu over the place, if the place is active.
    void openBuildMenu(const TowerPlace& place) const;
    // A tap on a tower or base opens its menu, or closes it when it is open or the unit shows
    // no menu; false for any other unit, which the tap leaves alone.
    bool toggleTowerMenu(Unit* unit);

    Unit* selectedUnit() const { return m_selectedUnit.get(); }
    // Forgets the chosen unit without telling it (it is gone, or the tap missed it).
    void forgetSelectedUnit() { m_selectedUnit.reset(); }

    void excludeTower(const std::string& name);
    // Only the build menu forgets the name; the list handed to a new build menu keeps it.
    void unExcludeTower(const std::string& name) const;

    // Empties and closes the tower menu and forgets the chosen unit.
    void clear();

private:
    void deselectUnit();

    IntrusivePtr<MenuCreateTower> m_buildMenu;
    IntrusivePtr<MenuTower> m_towerMenu;
    IntrusivePtr<Unit> m_selectedUnit;
    std::vector<std::string> m_excludedTowers;
};
