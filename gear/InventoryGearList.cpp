/*
 * Builds icons for groups of equal gear and turns taps, drags and dialog answers into selections,
 * upgrades, sales and throws. A change of the shared inventory leads to rebuild(), which refills
 * the parallel m_icons and m_groups and ends in select(), so listeners of observerSelected hear
 * the new state. A pull runs through onScrollBegan(), onScrollMoved() and onScrollEnded(); while
 * m_dragging is set, rebuilds wait for its end. onLoadFinished() must hand over the dialogs before
 * a question can be asked.
 */
#include "gear/InventoryGearList.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleNotices.h"
#include "battle/ScoreCounter.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/ImageManager.h"
#include "gear/Bank.h"
#include "gear/GearDeals.h"
#include "gear/GearsBase.h"
#include "gear/InventoryDialogs.h"
#include "services/StatisticEvents.h"
#include "storage/UserData.h"

namespace {

// Above every other node of the screen while it follows the finger.
constexpr int kDragZOrder = 9999;
// Times the glide to the pull shift and each half of the pulse, so one full pulse takes 1 second.
constexpr float kPullGlide = 0.5f;
const char kUpgradeCounter[] = "QuestTaskGearUpgrade";

void playSound(const char* sound) {
    if (SoundEffectPlayer* player = soundEffectPlayer()) player->playEffect(sound, false, 1.f);
}

// Raises two counters by one, for the kind and for any kind: "ring" at level 2 counts under
// "QuestTaskGearUpgradering2" and "QuestTaskGearUpgradeany2". A counter not yet stored starts from
// 0.
void countUpgrade(const std::string& name, int level) {
    UserData& data = UserData::shared();
    for (const std::string& key : {kUpgradeCounter + name + toStr(level), kUpgradeCounter + std::string("any") + toStr(level)})
        data.write(key, data.get<int>(key, 0) + 1);
    data.save();
}

}  // namespace

// The inventory is shared and its callback captures this list, so the callback has to go before
// the list does.
InventoryGearList::~InventoryGearList() { InventoryGear::shared().observer.remove(key()); }

bool InventoryGearList::init() {
    if (!ScrollMenu::init() || !NodeExt::init()) return false;
    // However many changes arrive during a drag, they set one flag, and onScrollEnded() answers
    // them with a single rebuild.
    InventoryGear::shared().observer.add(key(), [this] {
        if (m_dragging)
            m_rebuildDeferred = true;
        else
            rebuild();
    });
    listenToTheWheel();
    return true;
}

void InventoryGearList::onLoadFinished(std::shared_ptr<InventoryDialogs> dialogs) {
    m_dialogs = std::move(dialogs);
    // Without the param the shift is zero and the picture stays right under the finger.
    m_pullShift = getParamCollection().get<engine::Vec2>("shiftonpullgear", "0x0");
    rebuild();
}

// Finds the group by the icon's index, which works because m_icons and m_groups keep the same
// order and length. The reference points into m_groups, so it must not be used after a rebuild;
// the static empty group serves when nothing is selected.
const InventoryGear::Items& InventoryGearList::selectedGroup() const {
    static const InventoryGear::Items none;
    for (size_t i = 0; i < m_icons.size(); ++i) {
        if (m_icons[i] == m_selected) return m_groups[i];
    }
    return none;
}

void InventoryGearList::rebuild() {
    // Taken before the icons are cleared, since the selected item is read through its icon.
    const IntrusivePtr<GearItem> previous = selectedItem();
    m_selected = nullptr;
    removeAllItems();
    m_icons.clear();
    m_groups.clear();
    InventoryGear::Groups groups;
    InventoryGear::shared().group(groups);
    for (const InventoryGear::Items& group : groups) addIcon(group);
    GearIcon* reselect = m_icons.empty() ? nullptr : m_icons.front().get();
    // The selection follows the item, not the position: the group that now holds the same object
    // is selected. If no group does, the first icon stays the choice, or null in an empty list.
    for (size_t i = 0; previous && i < m_groups.size(); ++i) {
        if (std::find(m_groups[i].begin(), m_groups[i].end(), previous) != m_groups[i].end()) reselect = m_icons[i].get();
    }
    addEmptyPlaces();
    align(getAlignedColums());
    // The scroll position is kept within the new content.
    scroll(0, 0);
    select(reselect);
}

// The group must not be empty, as its first item stands for it on the icon. When no icon is built,
// the group is left out as well, which keeps the indexes of m_icons and m_groups equal.
void InventoryGearList::addIcon(const InventoryGear::Items& group) {
    IntrusivePtr<GearIcon> icon = GearIcon::create(group.front(), true, static_cast<int>(group.size()), true);
    if (!icon) return;
    // The callback holds a plain pointer, because an icon owning a reference to itself would never
    // be freed.
    GearIcon* raw = icon.get();
    icon->setCallback([this, raw](engine::Ref*) { select(raw); });
    addItem(icon.get());
    m_icons.push_back(icon);
    m_groups.push_back(group);
}

void InventoryGearList::addEmptyPlaces() {
    for (int i = 0; i < InventoryGear::shared().emptyPlaces(); ++i) {
        xmlLoader::bookDirectory(this);
        IntrusivePtr<mlMenuItem> place = xmlLoader::load_node<mlMenuItem>(kEmptyPlacePath);
        // Undone before the null check, so the early return below cannot leave the directory
        // booked.
        xmlLoader::unbookDirectory(this);
        if (!place) {
            engine::log("InventoryGearList: %s builds no button; the list shows no empty places", kEmptyPlacePath);
            return;
        }
        place->setCallback([this](engine::Ref*) {
            if (m_dialogs) m_dialogs->offerExpansion();
        });
        addItem(place.get());
    }
}

// Accepts null, which unmarks all icons and tells the listeners of a null item with a count of 0.
void InventoryGearList::select(GearIcon* icon) {
    m_selected = icon;
    for (const IntrusivePtr<GearIcon>& each : m_icons) each->setSelection(each.get() == icon);
    const InventoryGear::Items& group = selectedGroup();
    observerSelected.pushevent(selectedItem(), static_cast<int>(group.size()));
}

void InventoryGearList::upgradeSelected() {
    const InventoryGear::Items& group = selectedGroup();
    if (group.empty()) return;
    // Two equal items are the least an upgrade takes, so a group of one gets the note and stops
    // here.
    if (group.size() < 2) {
        if (m_dialogs) m_dialogs->tell(kFailUpgradePath, "dialog_failupgrade_gears");
        return;
    }
    const IntrusivePtr<GearItem> item = group.front();
    // An item already at the top level is passed over silently: with a maxLevel() of 5, level 4
    // goes on and level 5 returns.
    if (item->getLevel() >= static_cast<int>(GearsBase::shared().maxLevel())) return;
    const int cost = GearsBase::shared().costUpgrade(item->getLevel());
    if (ScoreCounter::shared().getMoney(ScoreCounter::kGems) < cost) {
        Bank::open();
        return;
    }
    // Asked before the upgrade question: without a place for it the upgrade cannot be done.
    if (!InventoryGear::shared().hasPlaceForUpgrade(item)) {
        if (m_dialogs) m_dialogs->offerExpansion();
        return;
    }
    // The callback keeps its own reference to the item, since a rebuild may replace the group
    // before the player answers.
    if (m_dialogs) m_dialogs->confirm(kUpgradePath, "dialog_upgradegear", cost, [this, item] { upgrade(item); });
}

void InventoryGearList::upgrade(const IntrusivePtr<GearItem>& item) {
    // The deal gives its own verdict after the answer, so missing gems or places are handled here
    // again. Only kDone goes on to the event, sound, statistics and counters.
    switch (GearDeals::upgrade(item)) {
        case GearDeals::Result::kDone:
            break;
        case GearDeals::Result::kNoGems:
            Bank::open();
            return;
        case GearDeals::Result::kNoPlace:
            if (m_dialogs) m_dialogs->offerExpansion();
            return;
        default:
            return;
    }
    BattleNotices::shared().tutorialEvent("inventory_gearupgraded");
    playSound("##inventory_action##");
    statistic::inventory_first_upgrade(item->getName(), item->getLevel());
    // The level is read after the deal, not the one seen when the question was asked.
    countUpgrade(item->getName(), item->getLevel());
}

void InventoryGearList::sellSelected() {
    const IntrusivePtr<GearItem> item = selectedItem();
    if (!item || !m_dialogs) return;
    m_dialogs->confirm(kSellPath, "dialog_sellgear", GearsBase::shared().costSell(item->getLevel()), [this, item] {
        // Cleared before the sale, so a rebuild that the sale sets off looks for no previous item
        // and selects the first icon.
        m_selected = nullptr;
        if (!GearDeals::sell(item)) return;
        statistic::inventory_first_sell(item->getName(), item->getLevel(), ScoreCounter::shared().getMoney(ScoreCounter::kGems));
        playSound("##sell_gear##");
    });
}

// --- pulling gear out of the list ---------------------------------------------------------

GearIcon* InventoryGearList::iconAt(const engine::Vec2& worldPoint) const {
    // Icons are tested in the space of the scrolled content, so the hit stays right wherever the
    // list is scrolled.
    const engine::Vec2 point = getContent() ? getContent()->convertToNodeSpace(worldPoint) : convertToNodeSpace(worldPoint);
    for (const IntrusivePtr<GearIcon>& icon : m_icons) {
        if (checkPointInNode(icon.get(), point)) return icon.get();
    }
    return nullptr;
}

// Splits the finger's shift into the part along the scroll direction and the rest. In a list
// scrolling only by Y, a shift of (40, 30) is a pull as 30 < 40, while (30, 40) scrolls. Where
// fitPosition() gives back the current position, as at the end of the list, the drag is a pull
// whatever its direction.
bool InventoryGearList::isPull(engine::Touch* touch) const {
    const engine::Vec2 shift = touch->getLocation() - touch->getStartLocation();
    const engine::Vec2 along(getAllowScrollByX() ? shift.x : 0, getAllowScrollByY() ? shift.y : 0);
    const bool listMoves = fitPosition(getScrollPosition() + along) != getScrollPosition();
    return !listMoves || along.length() < (shift - along).length();
}

void InventoryGearList::onScrollBegan(engine::Touch* touch, const engine::Vec2&) {
    // Looks where the touch started, because the finger may have left the icon by the time the
    // drag is recognised.
    GearIcon* icon = iconAt(touch->getStartLocation());
    if (!icon || !isPull(touch)) return;
    startPull(icon, touch->getLocation());
}

void InventoryGearList::startPull(GearIcon* icon, const engine::Vec2& worldPoint) {
    engine::Node* parent = getParent();
    if (!parent) return;
    for (size_t i = 0; i < m_icons.size(); ++i) {
        // Takes the last item of the group, while the icon shows the first; the items of a group
        // are equal, so either will do.
        if (m_icons[i].get() == icon) m_dragged = m_groups[i].back();
    }
    if (!m_dragged) return;
    m_dragging = true;
    // Keeps the list still under the drag; onScrollEnded() releases it.
    scrollLock();
    observerPulled.pushevent(m_dragged);
    m_dragNode = engine::Node::create();
    m_dragNode->setPosition(parent->convertToNodeSpace(worldPoint));
    // The node belongs to the list's parent, so it can move beyond the list, and its position is
    // in the parent's space.
    parent->addChild(m_dragNode.get(), kDragZOrder);
    if (IntrusivePtr<engine::Sprite> picture = ImageManager::shared().sprite(GearIcon::pictureOf(m_dragged->getName()))) {
        m_dragNode->addChild(picture.get());
        // The actions run on the picture inside the node, so they do not clash with
        // onScrollMoved(), which moves the node itself.
        picture->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kPullGlide, m_pullShift).get()).get());
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(kPullGlide, 1.1f).get(),
                                                                                  engine::ScaleTo::create(kPullGlide, 0.8f).get())
                                                             .get())
                               .get());
    }
}

void InventoryGearList::onScrollMoved(engine::Touch* touch, const engine::Vec2&) {
    if (!m_dragging || !m_dragNode || !m_dragNode->getParent()) return;
    m_dragNode->setPosition(m_dragNode->getParent()->convertToNodeSpace(touch->getLocation()));
}

void InventoryGearList::onScrollEnded(engine::Touch* touch, const engine::Vec2&) {
    if (!m_dragging) return;
    scrollUnLock();
    // Cleared before the throw is announced, so an inventory change made by a listener rebuilds at
    // once instead of being deferred with nobody left to pick it up.
    m_dragging = false;
    const IntrusivePtr<GearItem> item = std::move(m_dragged);
    if (m_dragNode) m_dragNode->removeFromParent();
    m_dragNode = nullptr;
    // The drop point is where the picture rests, not the finger: a finger at (200, 300) with a
    // shift of (0, 80) throws at (200, 380).
    observerThrown.pushevent(touch->getLocation() + m_pullShift, item);
    if (m_rebuildDeferred) {
        m_rebuildDeferred = false;
        rebuild();
    }
}

void InventoryGearList::listenToTheWheel() {
    auto wheel = engine::EventListenerMouse::create();
    wheel->onMouseScroll = [this](engine::EventMouse* event) {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        // The cursor's Y is flipped to match the world space of the area: in a window 768 high,
        // 100 becomes 668.
        const engine::Vec2 cursor(event->getCursorX(), window.height - event->getCursorY());
        const engine::Rect area(convertToWorldSpace(getScissorRect().origin), getScissorRect().size);
        if (!isVisible() || !area.containsPoint(cursor)) return;
        const float step = event->getScrollY();
        // Only the sign of the wheel step counts, so 3 and 1 both scroll by -1, and 0 leaves the
        // list in place.
        scroll(0, step > 0 ? -1 : step < 0 ? 1 : 0);
    };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel.get(), this);
}
