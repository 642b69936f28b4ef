/*
 * Creates the two tower menus once and then reuses them, hiding and showing them as the player
 * taps. The tower menu is tied to a chosen unit, which is held here so that a second tap on it can
 * be recognised. Either menu may be empty if its creation failed, so each use checks first.
 */
#include "battle_ui/TowerMenus.h"

#include "framework/values/ValueConversions.h"

namespace {

// Over everything of the map and the overlay.
constexpr float kMenuGlobalZ = 99999.0f;
constexpr int kMenuZ = 999999;

}  // namespace

void TowerMenus::create(engine::Node& mapLayer, engine::Node& overlay) {
    m_towerMenu = MenuTower::create();
    if (m_towerMenu) {
        m_towerMenu->setGlobalZOrder(kMenuGlobalZ);
        m_towerMenu->disappearance();
        mapLayer.addChild(m_towerMenu.get(), kMenuZ);
    }
    m_buildMenu = MenuCreateTower::create();
    if (m_buildMenu) {
        m_buildMenu->setGlobalZOrder(kMenuGlobalZ);
        m_buildMenu->setPosition(engine::Vec2::ZERO);
        m_buildMenu->disappearance();
        m_buildMenu->setExcludedTowers(m_excludedTowers);
        overlay.addChild(m_buildMenu.get(), kMenuZ);
    }
}

void TowerMenus::hideBuildMenu() const {
    if (m_buildMenu) m_buildMenu->disappearance();
}

void TowerMenus::hideTowerMenu() const {
    if (m_towerMenu) m_towerMenu->disappearance();
}

void TowerMenus::openBuildMenu(const TowerPlace& place) const {
    // Done before the checks, so a tap on an inactive place still closes the tower menu.
    hideTowerMenu();
    if (!place.getActive() || !m_buildMenu) return;
    m_buildMenu->appearance();
    m_buildMenu->setClickPoint(place.getPosition());
}

bool TowerMenus::toggleTowerMenu(Unit* unit) {
    if (unit->getType() != kUnitTypeTower && unit->getType() != kUnitTypeBase) return false;
    const bool showMenu = strToBool(unit->getParamCollection().get("showmenu", "yes"));
    // A second tap on the chosen unit lands here and closes the menu; with the choice forgotten, a
    // third tap opens it again.
    if (!showMenu || unit == m_selectedUnit.get()) {
        deselectUnit();
        hideTowerMenu();
    } else if (m_towerMenu) {
        m_towerMenu->setUnit(IntrusivePtr<Unit>(unit));
        // The same menu serves every unit, so the button is set both ways: hidden for a base and
        // shown again for a tower.
        if (m_towerMenu->getSellButton()) m_towerMenu->getSellButton()->setVisible(unit->getType() != kUnitTypeBase);
        m_towerMenu->appearance();
        m_selectedUnit = IntrusivePtr<Unit>(unit);
    }
    return true;
}

void TowerMenus::deselectUnit() {
    // The event must run before the reset, while the unit is still held.
    if (m_selectedUnit) m_selectedUnit->runEvent("ondeselect");
    m_selectedUnit.reset();
}

void TowerMenus::excludeTower(const std::string& name) {
    if (m_buildMenu) m_buildMenu->addExludedTower(name);
    // Recorded even when no build menu exists yet, because create hands the whole list to the menu
    // it makes.
    m_excludedTowers.push_back(name);
}

void TowerMenus::unExcludeTower(const std::string& name) const {
    if (m_buildMenu) m_buildMenu->removeExludedTower(name);
}

void TowerMenus::clear() {
    m_selectedUnit.reset();
    if (!m_towerMenu) return;
    m_towerMenu->setUnit({});
    m_towerMenu->disappearance();
}
