/*
 * Runs the menu that offers towers to build. A tower can have two buttons, a normal one and one
 * named with "_un" for when it can't be bought, and the money level decides which is visible. A
 * tap selects a tower and puts a confirm button over it; confirming asks BattleMenuHost to create
 * the tower and closes the menu. The menu listens to the money only between appearance() and
 * disappearance(), and m_hidden makes it ignore selecting and confirming while closed.
 */
#include "battle_ui/MenuCreateTower.h"

#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle/mlTowersInfo.h"
#include "battle_ui/BattleMenuHost.h"
#include "battle_ui/RangeCircle.h"
#include "battle_ui/TowerMenuMoney.h"
#include "engine/actions/Action.h"
#include "framework/resources/Language.h"
#include "framework/widgets/mlMenuItem.h"

namespace {

const char* const kUnlockKey = "menucreatetower_unlock";
const char* const kNotOnLevelKey = "tower_not_on_level";
// Prices above this show as kShownCostCap: the button has room for three digits.
constexpr int kLargestShownCost = 998;
constexpr int kShownCostCap = 999;

// "_un" anywhere in the name marks the unaffordable look.
bool isUnavailableName(const std::string& name) { return name.find("_un") != std::string::npos; }

// The tower of an unaffordable look: the name without its suffix "_un" (its last three characters).
std::string towerOfUnavailable(const std::string& name) {
    // "fire_un" gives "fire"; a name shorter than three characters gives an empty string.
    return name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string();
}

}  // namespace

bool MenuCreateTower::init() {
    if (!engine::Node::init() || !NodeExt::init()) return false;
    NodeExt::load("ini/gamescene", "menucreatetower.xml");
    if (engine::Node* content = getChildByName("content"))
        m_menu = dynamic_cast<engine::Menu*>(content->getChildByName("menu"));
    // Needs the loaded menu; when "content" or "menu" is missing, m_menu is null and no button
    // gets bound.
    classifyItems();
    m_description.find(this);
    // The length of this action is how long lock() blocks the menu, for opening and closing alike.
    if (auto* appearing = dynamic_cast<engine::FiniteTimeAction*>(getAction("appearance").get()))
        m_appearanceDuration = appearing->getDuration();
    return true;
}

// An open menu still hears the money.
MenuCreateTower::~MenuCreateTower() {
    // The money callback holds a plain `this`, so it must not outlive the menu. A hidden menu has
    // already removed it in disappearance().
    if (!m_hidden) unwatchTowerMoney(this);
}

void MenuCreateTower::classifyItems() {
    if (!m_menu) return;
    std::vector<engine::MenuItem*> items;
    for (engine::Node* child : m_menu->getChildren())
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) items.push_back(item);
    for (engine::MenuItem* item : items) {
        if (item->getName() == "confirm") {
            m_confirm = item;
            item->setCallback([this](engine::Ref* sender) { confirmSelect(sender, true); });
        } else if (item->getName() == "confirm_un") {
            m_confirmUnavailable = item;
            item->setCallback([this](engine::Ref* sender) { confirmSelect(sender, false); });
        } else {
            continue;
        }
        // Both confirm buttons start hidden; onActivate() later moves one of them over the tapped
        // button.
        item->setVisible(false);
    }
    // Every item that is not a stored confirm button counts as a tower button, so its name in the
    // description must be the tower's name, with or without "_un".
    for (engine::MenuItem* item : items)
        if (item != m_confirm.get() && item != m_confirmUnavailable.get()) bindTowerButton(item);
}

void MenuCreateTower::bindTowerButton(engine::MenuItem* item) {
    const bool available = !isUnavailableName(item->getName());
    const std::string tower = available ? item->getName() : towerOfUnavailable(item->getName());
    (available ? m_buttons : m_unavailableButtons)[tower] = item;
    item->setCallback([this, available](engine::Ref* sender) { onActivate(sender, available); });
    // Must follow setCallback() above, because locking replaces the callback with one that only
    // closes the menu.
    if (isLocked(tower)) setBlockButton(item);
}

bool MenuCreateTower::isLocked(const std::string& tower) { return BattleAccounts::shared().tower_upgradeLevel(tower) == 0; }

bool MenuCreateTower::isExcluded(const std::string& tower) const {
    return std::find(m_excludedTowers.begin(), m_excludedTowers.end(), tower) != m_excludedTowers.end();
}

void MenuCreateTower::setBlockButton(engine::MenuItem* item) {
    item->setCallback([this](engine::Ref* sender) { onBlocked(sender); });
    if (auto* button = dynamic_cast<mlMenuItem*>(item)) {
        const std::string lockImage = getParamCollection().get("image_lock");
        button->setImageNormal(lockImage);
        button->setImageSelected(lockImage);
    }
}

void MenuCreateTower::onBlocked(engine::Ref*) { disappearance(); }

// Only the list changes here; the button takes its new look the next time showButtonsFor() runs
// for this tower.
void MenuCreateTower::removeExludedTower(const std::string& name) { std::erase(m_excludedTowers, name); }

engine::MenuItem* MenuCreateTower::find(const Buttons& buttons, const std::string& tower) {
    auto it = buttons.find(tower);
    return it != buttons.end() ? it->second.get() : nullptr;
}

void MenuCreateTower::onActivate(engine::Ref* sender, bool available) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (m_hidden || !item) return;
    // Comes before m_activatedItem changes, because it also refreshes the button tapped before
    // this one.
    hideConfirmButton();
    m_activatedItem = item;
    const std::string tower = available ? item->getName() : towerOfUnavailable(item->getName());
    if (m_confirm) {
        engine::MenuItem* confirm = available ? m_confirm.get() : m_confirmUnavailable.get();
        if (confirm) {
            // The unaffordable confirm carries the tower's name, so arriving money can swap it.
            if (!available) confirm->setName(tower);
            confirm->setPosition(item->getPosition());
            confirm->setVisible(true);
        }
    }
    m_selectedTower = tower;
    runEvent("onclick");
    runEvent("onclickby_" + m_selectedTower);
    buildDescription();
    showRadius(m_clickPoint, mlTowersInfo::shared().radiusInPixels(tower, 1));
    // A menu without a confirm button has no second step: the first tap confirms at once.
    if (!m_confirm) confirmSelect(sender, available);
}

void MenuCreateTower::confirmSelect(engine::Ref*, bool available) {
    if (m_hidden) return;
    if (!available) {
        // The menu closes only if the tutorial event is answered with true; otherwise it stays
        // open with the selection kept.
        if (BattleMenuHost::shared().dispatchTutorialEvent("level_haventgear_build")) disappearance();
        return;
    }
    if (!m_activatedItem) return;
    const std::string& name = m_activatedItem->getName();
    // The tapped item may still be the "_un" one when money arrived after the tap and
    // swapConfirmWhenPaid() brought up the normal confirm. "fire_un" is cut to "fire"; without
    // "_un", find() gives npos and the whole name stays.
    const std::string tower = name.substr(0, name.find("_un"));
    hideConfirmButton();
    runEvent("onconfirm");
    BattleMenuHost::shared().createTower(tower);
    disappearance();
}

void MenuCreateTower::hideConfirmButton() {
    if (m_confirm) m_confirm->setVisible(false);
    if (m_confirmUnavailable) m_confirmUnavailable->setVisible(false);
    // The tapped button comes back in the look that fits the money now.
    if (m_activatedItem) {
        const std::string& name = m_activatedItem->getName();
        const std::string tower = isUnavailableName(name) ? towerOfUnavailable(name) : name;
        showButtonsFor(tower, BattleMenuHost::shared().getMoneyLevel());
    }
}

int MenuCreateTower::displayCost(const std::string& tower) {
    const int cost = BattleAccounts::shared().getTowerCost(tower, 1);
    // 998 shows as 998, while 1200 shows as 999. Only the label is capped; buying is decided on
    // the real cost.
    return cost > kLargestShownCost ? kShownCostCap : cost;
}

void MenuCreateTower::changeCost() {
    for (const auto& [tower, button] : m_buttons) {
        const int cost = displayCost(tower);
        setCostLabel(button.get(), cost);
        setCostLabel(getUnavailableButton(tower), cost);
    }
}

void MenuCreateTower::showButtonsFor(const std::string& tower, int money) {
    const bool excluded = isExcluded(tower);
    // A cost equal to the money is affordable: 100 at 100 passes, 100 at 99 does not. An excluded
    // tower never passes, however much money there is.
    const bool affordable = BattleAccounts::shared().getTowerCost(tower, 1) <= money && !excluded;
    if (engine::MenuItem* button = getButton(tower)) button->setVisible(affordable);
    if (engine::MenuItem* button = getUnavailableButton(tower)) {
        button->setVisible(!affordable);
        showExcludedLook(button, excluded);
    }
}

// A tower the level leaves out is not a matter of money: its button shows the mark "excluded"
// (a lock) instead of a price the player could save up for.
void MenuCreateTower::showExcludedLook(engine::MenuItem* button, bool excluded) {
    if (engine::Node* mark = button->getChildByName("excluded")) mark->setVisible(excluded);
    if (engine::Node* cost = button->getChildByName("cost")) cost->setVisible(!excluded);
}

void MenuCreateTower::onChangeMoney(int) {
    // The balance passed in is ignored and the level read from the host, which is why appearance()
    // can pass 0.
    const int money = BattleMenuHost::shared().getMoneyLevel();
    for (const auto& entry : m_buttons) showButtonsFor(entry.first, money);
    // Covers towers that have only an "_un" button; those with both looks were handled by the loop
    // above.
    for (const auto& entry : m_unavailableButtons)
        if (m_buttons.count(entry.first) == 0) showButtonsFor(entry.first, money);
    swapConfirmWhenPaid(money);
}

void MenuCreateTower::swapConfirmWhenPaid(int money) {
    if (!m_confirm || !m_confirmUnavailable || !m_confirmUnavailable->isVisible()) return;
    // This is the plain tower name that onActivate() gave the button, not "confirm_un".
    const std::string& tower = m_confirmUnavailable->getName();
    // Only a tower the menu offers: an excluded or locked one must not become buildable.
    if (isExcluded(tower) || isLocked(tower) || BattleAccounts::shared().getTowerCost(tower, 1) > money) return;
    m_confirmUnavailable->setVisible(false);
    m_confirm->setPosition(m_confirmUnavailable->getPosition());
    m_confirm->setVisible(true);
}

void MenuCreateTower::buildDescription() {
    m_description.show(m_selectedTower, 1);
    if (isExcluded(m_selectedTower)) m_description.addNote(Language::shared().string(kNotOnLevelKey));
}

void MenuCreateTower::lock() {
    m_animating = true;
    // Dropping a pending unlock first leaves a single timer, counted from the latest lock.
    unschedule(kUnlockKey);
    scheduleOnce([this](float) { unlock(); }, m_appearanceDuration, kUnlockKey);
}

void MenuCreateTower::appearance() {
    // Ignored while the previous opening or closing is still locked, or when the menu is already
    // open.
    if (m_animating || !m_hidden) return;
    lock();
    m_hidden = false;
    hideConfirmButton();
    runEvent("appearance");
    watchTowerMoney(this, [this](int balance) { onChangeMoney(balance); });
    // A hidden menu hears no money changes, so prices and looks are brought up to date on each
    // opening.
    changeCost();
    onChangeMoney(0);
    scheduleUpdate();
}

void MenuCreateTower::disappearance() {
    if (m_animating || m_hidden) return;
    lock();
    // Set before the closing event runs, so taps on the buttons while the menu goes away select
    // and build nothing.
    m_hidden = true;
    hideConfirmButton();
    runEvent("disappearance");
    hideRadius();
    // Pairs with watchTowerMoney() in appearance(); the destructor relies on a hidden menu having
    // no watcher left.
    unwatchTowerMoney(this);
    unscheduleUpdate();
}

// Runs each frame while the menu is open, so the description keeps its place beside the menu if
// the menu moves.
void MenuCreateTower::update(float) { m_description.placeBeside(getPositionX()); }
