// The tower menu of a battle: sits on the map at a built tower, upgrades it at once and sells it after a confirming tap.
//
// It lives in map space and keeps its screen size while the map zooms. Its items are
// "upgrade" (or the unaffordable "upgrade_un"), "sell", the sell confirmation "confirm"
// (or "confirm_un") and "lock"; the menu's "cost" labels show the prices.
#pragma once

#include "battle/Unit.h"
#include "battle_ui/TowerDescription.h"
#include "framework/nodes/NodeExt.h"
#include "framework/widgets/ScrollMenu.h"

class MenuTower : public ScrollMenu, public NodeExt {
public:
    // The menu stays this far from the map's left, right and top edges, and kBottomMargin from its bottom.
    static constexpr float kSideMargin = 150;
    static constexpr float kBottomMargin = 125;

    static IntrusivePtr<MenuTower> create() { return make_intrusive<MenuTower>(); }
    ~MenuTower() override;
    // Loads "ini/gamescene/menutower.xml" and binds "upgrade", "sell" and "lock"; hidden.
    bool init() override;
    const char* typeName() const override { return "MenuTower"; }

    // Prices, the upgrade items' place, the menu's place beside the tower (kept off the map
    // edges) and the description; an empty unit only forgets the tower.
    void setUnit(const IntrusivePtr<Unit>& unit);
    Unit* getUnit() const { return m_unit.get(); }
    // Always draws the tower's range; opens the menu when it is closed.
    void appearance();
    void disappearance();
    mlMenuItem* getSellButton() const { return m_sell.get(); }

    void confirmUpgrade(engine::Ref* sender, bool available);
    void activateSell(engine::Ref* sender, bool available);
    void confirmSell(engine::Ref* sender);
    void lockClick(engine::Ref* sender);

    // The upgrade item that fits the money; none at the tower's last level.
    void onChangeMoney(int);
    // Parameter "posupgrade_" + tower name, else "posupgrade_default".
    void checkUpgradeButtonPosition();
    void checkLockedUpgrade();
    void buildDescription(unsigned level);
    void showConfirmButton() {}
    void hideConfirmButton() {}
    void update(float dt) override;

    bool isHidden() const { return m_hidden; }
    bool isSelling() const { return m_selling; }
    mlMenuItem* getItem(const std::string& name) const { return getItemByName(name); }
    const TowerDescription& getDescription() const { return m_description; }

private:
    void hideConfirmItems();
    bool paramOfUnit(const char* name, bool fallback) const;
    // The menu's scale that undoes the scales of its ancestors.
    void keepScreenSize();

    IntrusivePtr<Unit> m_unit;
    IntrusivePtr<mlMenuItem> m_upgrade, m_upgradeUnavailable, m_sell, m_confirm, m_confirmUnavailable, m_lock;
    TowerDescription m_description;
    bool m_selling = false;
    bool m_hidden = true;
    // The tower's "showmenu_upgrade": false keeps both upgrade items hidden.
    bool m_upgradeOffered = true;
};
