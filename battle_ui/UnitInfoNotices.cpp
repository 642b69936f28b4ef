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

engine::Vec2 rowPosition(float row) {
    return {engine::Director::getInstance().getVisibleSize().width - kRightInset, kTop - kRow * row};
}

}  // namespace

void UnitInfoNotices::noticeUnit(Unit* unit) const {
    const std::string& name = unit->getName();
    if (!isPlainDataName(name) || !isFileExist(kUnitInfoFolder + name + ".xml")) return;
    const std::string flag = "showunitinfo_" + name;
    if (strToBool(storedValue(flag))) return;
    showIcon(unit);
    storeValue(flag, "yes");
    const std::string created = storedValue("createdunits");
    storeValue("createdunits", created.empty() ? name : created + "," + name);
}

void UnitInfoNotices::showIcon(Unit* unit) const {
    size_t row = 0;
    for (const auto& child : m_overlay->getChildren()) row += child->getName() == kIconName;
    const engine::Vec2 position = rowPosition(static_cast<float>(row));
    xmlLoader::macros::set("infoicon_posx", toStr(position.x));
    xmlLoader::macros::set("infoicon_posy", toStr(position.y));
    IntrusivePtr<UnitInfo> icon = UnitInfo::create(unit->getName());
    xmlLoader::macros::erase("infoicon_posx");
    xmlLoader::macros::erase("infoicon_posy");
    if (!icon) return;
    icon->setName(kIconName);
    icon->setPosition(unit->getPosition());
    m_overlay->addChild(icon.get());
    icon->appearance();
}

void UnitInfoNotices::moveIcons(engine::Node* removed) const {
    float row = 0;
    for (const auto& child : m_overlay->getChildren()) {
        if (child == removed || child->getName() != kIconName) continue;
        const engine::Vec2 target = rowPosition(row++);
        child->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f).get(),
                                                  engine::EaseBackOut::create(engine::MoveTo::create(0.5f, target).get()).get())
                             .get());
    }
}
