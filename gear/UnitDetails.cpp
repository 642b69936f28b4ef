/*
 * Draws the selected tower type and lets the player change its gear. Selecting a tower stores its
 * name and runs fetchStats, and each inventory change runs the same refresh, so slots, values and
 * comparison are rebuilt from TowerEquipment and not patched. A drop goes through onThrowGear to
 * attach, a tap on a slot icon to detach; both hand the real change to a dialog as a callback.
 * onLoadFinished has to come first: without its slots drops are ignored, and without its dialogs
 * nothing is asked or changed.
 */
#include "gear/UnitDetails.h"

#include <cmath>

#include "battle/BattleNotices.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "gear/GearIcon.h"
#include "gear/GearsBase.h"
#include "gear/InventoryDialogs.h"
#include "gear/InventoryGear.h"
#include "gear/TowerEquipment.h"
#include "gear/UnitMenu.h"

namespace {

const char kAttachPath[] = "ini/inventory/dialog_attachgear.xml";
const char kExtractPath[] = "ini/inventory/dialog_extractgear.xml";
const engine::Color3B kBetter{80, 200, 60};
const engine::Color3B kWorse{220, 60, 50};

// One hook serves all UnitDetails nodes; setting another replaces it, and an empty function turns
// it off.
std::function<void()>& attachedHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void UnitDetails::setAttachedHook(std::function<void()> hook) { attachedHook() = std::move(hook); }

// The observer's callback holds a bare pointer to this node, so it must go before the node does.
UnitDetails::~UnitDetails() { InventoryGear::shared().observer.remove(key()); }

bool UnitDetails::init() {
    if (!NodeExt_::init()) return false;
    InventoryGear::shared().observer.add(key(), [this] {
        // Before the first selection there is no tower to show.
        if (!m_tower.empty()) fetchStats(m_tower);
    });
    return true;
}

void UnitDetails::onLoadFinished(std::shared_ptr<InventoryDialogs> dialogs) {
    m_dialogs = std::move(dialogs);
    m_cellRadius = getParamCollection().get<float>("cell_radius", "0");
    for (const GearItem::Kind& kind : GearItem::kKinds) {
        const std::string name = std::string("pos_") + kind.name;
        // A kind without a position gets no slot, and onThrowGear then refuses its items.
        if (getParamCollection().isExist(name)) m_slots[kind.name] = getParamCollection().get<engine::Vec2>(name);
    }
}

void UnitDetails::onSelectUnit(const std::string& tower) {
    m_tower = tower;
    fetchStats(tower);
}

void UnitDetails::onSelectGear(const IntrusivePtr<GearItem>& item) {
    setText("namegear", item ? Language::shared().string("gear" + item->getName() + "_caption") : "");
}

void UnitDetails::fetchStats(const std::string& tower) {
    showSlots(tower);
    if (auto* unit = dynamic_cast<engine::Sprite*>(getChildByName("unit"))) {
        // Without a frame the previous picture stays.
        if (engine::SpriteFrame* frame = ImageManager::shared().spriteFrame(UnitMenu::iconOf(tower))) unit->setSpriteFrame(frame);
    }
    showValues(tower);
    setText("name", Language::shared().string(tower + "_name"));
    // The list may have chosen its gear before this refresh came: the comparison stays.
    const IntrusivePtr<GearItem> compared = m_compared;
    showGearInfo(compared);
}

void UnitDetails::showSlots(const std::string& tower) {
    auto* menu = dynamic_cast<engine::Menu*>(getNodeByPath(this, "stats/menugears"));
    if (!menu) return;
    // The icons are built anew on each refresh; keeping the old ones would double them.
    menu->removeAllChildren();
    TowerEquipment::Items items;
    TowerEquipment::shared().getEquipment(tower, items);
    for (const IntrusivePtr<GearItem>& item : items) {
        IntrusivePtr<GearIcon> icon = GearIcon::create(item, false, 1, false);
        if (!icon) continue;
        icon->setName(item->getName());
        // The slots are points of this node; the menu may sit anywhere inside it.
        icon->setPosition(menu->convertToNodeSpace(slotInWorld(item->getName())));
        // The callback holds its own reference to the item, so the item outlives any change to the
        // list the icon came from.
        icon->setCallback([this, item](engine::Ref*) { detach(item); });
        menu->addChild(icon.get());
    }
}

void UnitDetails::showValues(const std::string& tower) {
    // What the battle applies to the tower type's units.
    const TowerGearPowers powers = TowerEquipment::shared().powersOf(tower);
    setText("stats/power", percent(powers.damage));
    setText("stats/rate", percent(powers.rate));
    setText("stats/radius", percent(powers.radius));
    setText("stats/crit", percent(powers.crit));
    setText("stats/critvalue", percent(powers.critvalue));
}

// Clears the labels of all kinds, as the previous comparison may have been for another kind than
// the next.
void UnitDetails::hideComparison() {
    for (const GearItem::Kind& kind : GearItem::kKinds) {
        if (engine::Node* label = getNodeByPath(this, std::string("stats/gear") + kind.name)) label->setVisible(false);
    }
}

void UnitDetails::showGearInfo(const IntrusivePtr<GearItem>& item) {
    // Stored even if nothing can be shown yet, so that the refresh after a tower is selected
    // brings the comparison up.
    m_compared = item;
    hideComparison();
    if (!item || m_tower.empty() || GearItem::orderOf(item->getName()) == 0) return;
    const std::string& kind = item->getName();
    const std::string parameter = GearItem::parameterOf(kind);
    const GearsBase& base = GearsBase::shared();
    const float shown = TowerEquipment::shared().parameter(m_tower, kind);
    // The item is compared as a replacement for the attached one of its kind, so its power is
    // added to the base and not to the shown value.
    const float withItem = base.base(parameter) + base.power(parameter, item->getLevel());
    // Each side is rounded before subtracting, to agree with the percent labels: 1.104 and 1.106
    // show as 110% and 111%, so the difference is 1, although the values differ by 0.2 points.
    const long difference = std::lround(withItem * 100) - std::lround(shown * 100);
    auto* label = dynamic_cast<engine::Label*>(getNodeByPath(this, "stats/gear" + kind));
    if (!label) return;
    // Only the plus needs adding, since to_string writes the minus itself; an equal item reads
    // "+0%" in the better colour.
    label->setString((difference >= 0 ? "+" : "") + std::to_string(difference) + "%");
    label->setColor(difference >= 0 ? kBetter : kWorse);
    label->setVisible(true);
}

engine::Vec2 UnitDetails::slotInWorld(const std::string& gearName) const {
    auto it = m_slots.find(gearName);
    return convertToWorldSpace(it == m_slots.end() ? engine::Vec2::ZERO : it->second);
}

void UnitDetails::onThrowGear(const engine::Vec2& worldPoint, const IntrusivePtr<GearItem>& item) {
    // The slot test must come before slotInWorld, which would answer an unknown kind with the
    // node's origin and make that a place to drop on.
    if (m_tower.empty() || !item || m_slots.count(item->getName()) == 0) return;
    if (worldPoint.distance(slotInWorld(item->getName())) <= m_cellRadius) attach(item);
}

void UnitDetails::attach(const IntrusivePtr<GearItem>& item) {
    // Copied so that the answer applies to the tower that was asked about, even if another is
    // selected while the dialog is open.
    const std::string tower = m_tower;
    if (tower.empty() || !item || TowerEquipment::shared().isExist(tower, item->getName())) return;
    // Captures nothing of this node, so a late answer does not depend on it. The event, hook and
    // sound follow only if add accepts the item, which it checks afresh.
    auto yes = [tower, item] {
        if (!TowerEquipment::shared().add(tower, item)) return;
        BattleNotices::shared().tutorialEvent("inventory_gearattached");
        if (attachedHook()) attachedHook()();
        if (SoundEffectPlayer* sound = soundEffectPlayer()) sound->playEffect("##inventory_action##", false, 1.f);
    };
    if (m_dialogs) m_dialogs->confirm(kAttachPath, "dialog_attachgear", InventoryDialogs::kNoCost, yes);
}

void UnitDetails::detach(const IntrusivePtr<GearItem>& item) {
    if (!item || !item->isEquipped()) return;
    // Asked before the dialog, so the player is not asked to confirm something that cannot happen;
    // remove asks again, as the inventory may have filled meanwhile.
    if (!TowerEquipment::shared().canDetach(item)) {
        if (m_dialogs) m_dialogs->offerExpansion();
        return;
    }
    auto yes = [item] {
        if (!TowerEquipment::shared().remove(item->getHolder(), item)) return;
        if (SoundEffectPlayer* sound = soundEffectPlayer()) sound->playEffect("##inventory_action##", false, 1.f);
    };
    if (m_dialogs) m_dialogs->confirm(kExtractPath, "dialog_extractgear", InventoryDialogs::kNoCost, yes);
}

// Halves round away from zero: 0.125 gives "13%".
std::string UnitDetails::percent(float value) { return std::to_string(std::lround(value * 100)) + "%"; }

void UnitDetails::setText(const std::string& path, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(getNodeByPath(this, path))) label->setString(text);
}
