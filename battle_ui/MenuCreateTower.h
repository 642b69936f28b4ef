// The build menu of a battle: one button per tower type, opened on a marked tower place; the first tap picks a tower, a second tap on the confirm item builds it.
//
// Each tower has an affordable button (named after it) and an unaffordable one (name + "_un")
// at the same place in the menu "content/menu"; the menu shows the one that fits the money.
// Tower types the player has not unlocked show the lock picture and close the menu when tapped.
// A tower the level excludes shows its unaffordable button with the mark "excluded" in place of
// the price, and its description says that it is not on this level.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle_ui/TowerDescription.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "framework/nodes/NodeExt.h"

class MenuCreateTower : public engine::Node, public NodeExt {
public:
    static IntrusivePtr<MenuCreateTower> create() { return make_intrusive<MenuCreateTower>(); }
    ~MenuCreateTower() override;
    // Loads "ini/gamescene/menucreatetower.xml" and binds the tower buttons.
    bool init() override;
    const char* typeName() const override { return "MenuCreateTower"; }

    // Each only when no opening or closing runs and the menu is in the other state.
    void appearance();
    void disappearance();
    // The marked tower place (map space); the range circle is drawn there.
    void setClickPoint(const engine::Vec2& point) { m_clickPoint = point; }
    void setExcludedTowers(const std::vector<std::string>& towers) { m_excludedTowers = towers; }
    void addExludedTower(const std::string& name) { m_excludedTowers.push_back(name); }
    // Removes every occurrence.
    void removeExludedTower(const std::string& name);
    // Kept as a named hook: the menu is shown and hidden by appearance() and disappearance().
    void setActived(bool) {}

    // Item callbacks: a tower button, a confirm item, a locked tower.
    void onActivate(engine::Ref* sender, bool available);
    void confirmSelect(engine::Ref* sender, bool available);
    void onBlocked(engine::Ref* sender);

    // Writes the level-1 price of every tower into its buttons.
    void changeCost();
    // Shows for every tower the button that fits the money.
    void onChangeMoney(int);
    void buildDescription();
    void hideConfirmButton();
    void setBlockButton(engine::MenuItem* item);
    // Opening and closing are refused until the appearance duration has passed.
    void lock();
    void unlock() { m_animating = false; }
    void update(float dt) override;

    bool isHidden() const { return m_hidden; }
    bool isAnimating() const { return m_animating; }
    float getAppearanceDuration() const { return m_appearanceDuration; }
    const std::string& getSelectedTower() const { return m_selectedTower; }
    engine::MenuItem* getButton(const std::string& tower) const { return find(m_buttons, tower); }
    // Whether the menu builds that tower once it is paid for: it has a button, the level does not
    // exclude it and the player has opened it.
    bool offers(const std::string& tower) const { return getButton(tower) && !isExcluded(tower) && !isLocked(tower); }
    engine::MenuItem* getUnavailableButton(const std::string& tower) const { return find(m_unavailableButtons, tower); }
    engine::MenuItem* getConfirm() const { return m_confirm.get(); }
    engine::MenuItem* getConfirmUnavailable() const { return m_confirmUnavailable.get(); }
    const TowerDescription& getDescription() const { return m_description; }

private:
    using Buttons = std::map<std::string, IntrusivePtr<engine::MenuItem>>;

    static engine::MenuItem* find(const Buttons& buttons, const std::string& tower);
    void classifyItems();
    void bindTowerButton(engine::MenuItem* item);
    bool isExcluded(const std::string& tower) const;
    // Not opened in the garage yet: the accounts' upgrade level of the tower is 0.
    static bool isLocked(const std::string& tower);
    // The tower's button pair after the money: the affordable one only when offered and paid for.
    void showButtonsFor(const std::string& tower, int money);
    static void showExcludedLook(engine::MenuItem* button, bool excluded);
    void swapConfirmWhenPaid(int money);
    static int displayCost(const std::string& tower);

    bool m_hidden = false;
    bool m_animating = false;
    float m_appearanceDuration = 0.5f;
    std::string m_selectedTower;
    IntrusivePtr<engine::Menu> m_menu;
    IntrusivePtr<engine::MenuItem> m_confirm;
    IntrusivePtr<engine::MenuItem> m_confirmUnavailable;
    IntrusivePtr<engine::MenuItem> m_activatedItem;
    TowerDescription m_description;
    Buttons m_buttons;
    Buttons m_unavailableButtons;
    std::vector<std::string> m_excludedTowers;
    engine::Vec2 m_clickPoint;
};
