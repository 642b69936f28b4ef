/*
 * Decides which unit kinds get a notice, and lays the notices out in a column. A kind passes the
 * page check and the stored flag, then either takes a row at once or waits in a queue. Rows are
 * not stored: they are worked out from the overlay's children bearing the icon name, so that name
 * is what makes a child count. Opening a notice closes the gap and lets one waiting notice in.
 */
#include "battle_ui/UnitInfoNotices.h"

#include "battle_ui/UnitInfo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Director.h"
#include "framework/core/UserValueStore.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"

namespace {

constexpr const char* kUnitInfoFolder = "ini/unitinfo/";
constexpr const char* kIconName = "unitinfo";
constexpr const char* kLeavingName = "unitinfo_leaving";
constexpr float kRightInset = 50;
constexpr float kTop = 550;
constexpr float kRow = 75;

std::string storedValue(const std::string& key) {
    UserValueStore* store = userValueStore();
    return store ? store->getValue(key) : std::string();
}

void storeValue(const std::string& key, const std::string& value) {
    if (UserValueStore* store = userValueStore()) store->setValue(key, value);
}

// Row 0 stands at height 550, row 1 at 475 and row 2 at 400, each 50 in from the right edge.
engine::Vec2 rowPosition(float row) {
    return {engine::Director::getInstance().getVisibleSize().width - kRightInset, kTop - kRow * row};
}

}  // namespace

void UnitInfoNotices::noticeUnit(Unit* unit) {
    const std::string& name = unit->getName();
    if (!hasPage(name)) return;
    const std::string flag = "showunitinfo_" + name;
    if (strToBool(storedValue(flag))) return;
    showIcon(unit);
    // Set for a queued notice as well, so further units of the same kind do not queue it again.
    storeValue(flag, "yes");
    const std::string created = storedValue("createdunits");
    // Builds a comma-separated list in order of meeting: "a" and then "b" give "a,b".
    storeValue("createdunits", created.empty() ? name : created + "," + name);
}

bool UnitInfoNotices::hasPage(const std::string& name) {
    auto known = m_hasPage.find(name);
    if (known == m_hasPage.end()) {
        const bool found = isPlainDataName(name) && isFileExist(kUnitInfoFolder + name + ".xml");
        // A missing page is remembered too, so kinds without one are not looked up again.
        known = m_hasPage.emplace(name, found).first;
    }
    return known->second;
}

void UnitInfoNotices::showIcon(Unit* unit) {
    // Copies what the icon needs, so a waiting notice does not depend on the unit still being
    // there.
    Notice notice{unit->getName(), unit->getType() == kUnitTypeTower, unit->getPosition()};
    const size_t shown = shownCount(nullptr);
    if (shown < kMostShown) {
        showInRow(notice, shown);
    } else {
        m_waiting.push_back(std::move(notice));
    }
}

size_t UnitInfoNotices::shownCount(const engine::Node* leaving) const {
    size_t count = 0;
    for (const auto& child : m_overlay->getChildren()) count += child != leaving && child->getName() == kIconName;
    return count;
}

void UnitInfoNotices::showInRow(const Notice& notice, size_t row) const {
    const engine::Vec2 position = rowPosition(static_cast<float>(row));
    // The macros must be set before create, which loads the icon's XML. They are erased straight
    // after it, ahead of the null check, so a failed create does not leave them set for later
    // loads.
    xmlLoader::macros::set("infoicon_posx", toStr(position.x));
    xmlLoader::macros::set("infoicon_posy", toStr(position.y));
    xmlLoader::macros::set("infoicon_caption", notice.tower ? "new_tower" : "new_enemy");
    IntrusivePtr<UnitInfo> icon = UnitInfo::create(notice.name);
    xmlLoader::macros::erase("infoicon_posx");
    xmlLoader::macros::erase("infoicon_posy");
    xmlLoader::macros::erase("infoicon_caption");
    if (!icon) return;
    icon->setName(kIconName);
    icon->setPosition(notice.start);
    m_overlay->addChild(icon.get());
    icon->appearance();
}

void UnitInfoNotices::moveIcons(engine::Node* removed) {
    // The opened notice shrinks away for a moment more; it no longer holds a row.
    if (removed && removed->getName() == kIconName) removed->setName(kLeavingName);
    float row = 0;
    for (const auto& child : m_overlay->getChildren()) {
        if (child == removed || child->getName() != kIconName) continue;
        // Rows are handed out in child order from 0, so the icons below a gap each move up one
        // row.
        const engine::Vec2 target = rowPosition(row++);
        child->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f).get(),
                                                  engine::EaseBackOut::create(engine::MoveTo::create(0.5f, target).get()).get())
                             .get());
    }
    if (m_waiting.empty() || shownCount(removed) >= kMostShown) return;
    // Copied, because popping the queue would leave a reference to its front dangling.
    const Notice next = m_waiting.front();
    m_waiting.pop_front();
    // With three shown and one leaving, two remain, so the waiting notice takes row 2, the lowest.
    // It is added after the loop, which therefore does not walk a changing child list.
    showInRow(next, shownCount(removed));
}
