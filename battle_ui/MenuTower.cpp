/*
 * Runs the menu of one built tower, from opening to the upgrade or sale that closes it. setUnit
 * comes first and fills in prices, place and description; appearance then reads the tower's
 * parameters, starts watching the money and schedules update. While the menu is open, a change of
 * money picks the upgrade item again, and update keeps scale and description in place. Upgrade and
 * sale are handed to BattleMenuHost, after which disappearance forgets the tower, so setUnit is
 * needed again before the next opening for a tower.
 */
#include "battle_ui/MenuTower.h"

#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle_ui/BattleMenuHost.h"
#include "battle_ui/RangeCircle.h"
#include "battle_ui/TowerMenuMoney.h"
#include "framework/values/ValueConversions.h"

MenuTower::~MenuTower() {
    // The watch exists only between appearance and disappearance, and its callback holds a plain
    // pointer to this menu, so it must not outlive it.
    if (!m_hidden) unwatchTowerMoney(this);
}

bool MenuTower::init() {
    if (!ScrollMenu::init() || !NodeExt::init()) return false;
    setContentSize(engine::Size::ZERO);
    NodeExt::load("ini/gamescene", "menutower.xml");
    m_upgrade = getItemByName("upgrade");
    m_upgradeUnavailable = getItemByName("upgrade_un");
    m_sell = getItemByName("sell");
    m_confirm = getItemByName("confirm");
    m_confirmUnavailable = getItemByName("confirm_un");
    m_lock = getItemByName("lock");
    if (m_upgrade) m_upgrade->setCallback([this](engine::Ref* sender) { confirmUpgrade(sender, true); });
    if (m_sell) m_sell->setCallback([this](engine::Ref* sender) { activateSell(sender, false); });
    if (m_lock) m_lock->setCallback([this](engine::Ref* sender) { lockClick(sender); });
    m_description.find(this);
    setVisible(false);
    return true;
}

void MenuTower::setUnit(const IntrusivePtr<Unit>& unit) {
    // Stored first, because the position and description helpers called below read m_unit.
    m_unit = unit;
    if (!m_unit) return;
    const std::string& name = m_unit->getName();
    const int level = static_cast<int>(m_unit->getLevel());
    BattleAccounts& prices = BattleAccounts::shared();
    // The upgrade costs the price of the next level, the sale pays by the current one: a tower at
    // level 2 shows the cost of level 3 and the sell price of level 2.
    const int upgradeCost = prices.getTowerCost(name, level + 1);
    setCostLabel(m_upgrade.get(), upgradeCost);
    setCostLabel(m_upgradeUnavailable.get(), upgradeCost);
    setCostLabel(m_sell.get(), prices.getTowerSellCost(name, level));
    checkUpgradeButtonPosition();
    // The place is clamped to the game area: on a map 1000 wide a tower at x 950 puts the menu at
    // 850, and one at x 50 puts it at 150.
    const engine::Size area = BattleMenuHost::shared().getGameArea();
    const engine::Vec2& at = m_unit->getPosition();
    // max after min, so a map narrower than the margins puts the menu at the margin.
    setPosition(std::max(kSideMargin, std::min(at.x, area.width - kSideMargin)),
                std::max(kBottomMargin, std::min(at.y, area.height - kSideMargin)));
    buildDescription(m_unit->getLevel());
}

void MenuTower::checkUpgradeButtonPosition() {
    const std::string own = "posupgrade_" + (m_unit ? m_unit->getName() : std::string());
    const ParamCollection& params = getParamCollection();
    const std::string text = params.isExist(own) ? params.get(own) : params.get("posupgrade_default");
    const engine::Vec2 position = strToPoint(text);
    // Both items share one place, since onChangeMoney shows at most one of them.
    for (mlMenuItem* item : {m_upgrade.get(), m_upgradeUnavailable.get()})
        if (item) item->setPosition(position);
}

void MenuTower::buildDescription(unsigned level) {
    if (!m_unit) return;
    // A level above the tower's maximum is described as the maximum: 4 becomes 3 when the tower
    // has three levels.
    m_description.show(m_unit->getName(), static_cast<int>(std::min(level, m_unit->getMaxLevel())));
}

// The argument is ignored and the balance read from the host, which lets appearance call this with
// 0. Money equal to the cost is enough.
void MenuTower::onChangeMoney(int) {
    if (!m_unit) return;
    const int cost = BattleAccounts::shared().getTowerCost(m_unit->getName(), static_cast<int>(m_unit->getLevel()) + 1);
    const bool affordable = cost <= BattleMenuHost::shared().getMoneyLevel();
    if (m_upgrade) m_upgrade->setVisible(affordable);
    if (m_upgradeUnavailable) m_upgradeUnavailable->setVisible(!affordable);
    // Has to come last: it only hides upgrade items, overriding the choice made by money just
    // above.
    checkLockedUpgrade();
}

void MenuTower::checkLockedUpgrade() {
    const bool lastLevel = m_unit && m_unit->getLevel() >= m_unit->getMaxLevel();
    if (lastLevel || !m_upgradeOffered) {
        if (m_upgrade) m_upgrade->setVisible(false);
        if (m_upgradeUnavailable) m_upgradeUnavailable->setVisible(false);
    }
    if (m_lock) m_lock->setVisible(false);
}

void MenuTower::hideConfirmItems() {
    if (m_confirm) m_confirm->setVisible(false);
    if (m_confirmUnavailable) m_confirmUnavailable->setVisible(false);
}

void MenuTower::confirmUpgrade(engine::Ref*, bool) {
    runEvent("onupgrade");
    // The tower must be handed over before disappearance(), which clears m_unit.
    BattleMenuHost::shared().upgradeTower(m_unit.get());
    hideConfirmItems();
    disappearance();
}

void MenuTower::activateSell(engine::Ref*, bool) {
    if (!m_confirm) return;
    m_confirm->setCallback([this](engine::Ref* sender) { confirmSell(sender); });
    if (m_confirmUnavailable) m_confirmUnavailable->setVisible(false);
    // The confirm item is laid over the sell item, so a second tap on the same spot confirms the
    // sale.
    if (m_sell) m_confirm->setPosition(m_sell->getPosition());
    m_confirm->setVisible(true);
    m_selling = true;
    hideRadius();
}

void MenuTower::confirmSell(engine::Ref*) {
    runEvent("onsell");
    BattleMenuHost::shared().removeTower(m_unit.get());
    if (m_confirm) m_confirm->setVisible(false);
    disappearance();
}

void MenuTower::lockClick(engine::Ref*) { disappearance(); }

// Reads m_unit without a check, so callers must make sure that a tower is set.
bool MenuTower::paramOfUnit(const char* name, bool fallback) const {
    const ParamCollection& params = m_unit->getParamCollection();
    return params.isExist(name) ? strToBool(params.get(name)) : fallback;
}

void MenuTower::appearance() {
    if (m_unit) showRadius(m_unit->getPosition(), m_unit->getRadius());
    if (!m_hidden) return;
    m_hidden = false;
    // In the first level towers are not sold unless they say so.
    const bool firstLevel = BattleMenuHost::shared().getLevelIndex() == 0;
    m_upgradeOffered = !m_unit || paramOfUnit("showmenu_upgrade", true);
    const bool sellOffered = m_unit ? paramOfUnit("showmenu_sell", !firstLevel) : !firstLevel;
    if (m_sell) m_sell->setVisible(sellOffered);
    setEnabled(true);
    setVisible(true);
    runEvent("appearance");
    runEvent(m_upgradeOffered ? "show_upgradebutton" : "hide_upgradebutton");
    // Placed and chosen after the events have been run, so that position and visibility are set
    // here last.
    checkUpgradeButtonPosition();
    watchTowerMoney(this, [this](int balance) { onChangeMoney(balance); });
    // Called once by hand so that the upgrade items fit the current balance at opening, not only
    // after the next change.
    onChangeMoney(0);
    hideConfirmItems();
    scheduleUpdate();
}

void MenuTower::disappearance() {
    // A second call does nothing, so the money watch and the update schedule are each undone once
    // per opening.
    if (m_hidden) return;
    m_hidden = true;
    setEnabled(false);
    runEvent("disappearance");
    m_unit = nullptr;
    unwatchTowerMoney(this);
    hideConfirmItems();
    m_selling = false;
    hideRadius();
    unscheduleUpdate();
}

void MenuTower::keepScreenSize() {
    float ancestorsScale = 1;
    // Ancestor scales of 0.5 and 0.8 multiply to 0.4, which gives the menu a scale of 2.5. A
    // product of 0 leaves the scale as it was.
    for (const engine::Node* node = getParent(); node; node = node->getParent()) ancestorsScale *= node->getScale();
    if (ancestorsScale != 0) setScale(1 / ancestorsScale);
}

void MenuTower::update(float) {
    // Draws the range again whenever it is found hidden while the menu holds a tower.
    if (m_unit && radiusTowerIsHiden()) showRadius(m_unit->getPosition(), m_unit->getRadius());
    keepScreenSize();
    m_description.placeBeside(getPositionX());
}
