/*
 * Fills and places a description panel that belongs to a menu's node tree. The find step must come
 * first: it caches the panel, its labels and its authored height, which the later calls work from.
 * A label that was not found is passed over, so a menu may leave some out.
 */
#include "battle_ui/TowerDescription.h"

#include <algorithm>
#include <cmath>

#include "battle/mlTowersInfo.h"
#include "engine/core/ClampedCast.h"
#include "engine/scene/Director.h"
#include "framework/resources/Language.h"

namespace {

// Nested macro-like keys in tower names are translated this deep.
constexpr int kTranslationDepth = 10;

// The cast gives null both for a missing child and for one that is not a Text.
Text* labelOf(engine::Node* panel, const char* name) { return dynamic_cast<Text*>(panel->getChildByName(name)); }

}  // namespace

void TowerDescription::find(engine::Node* menu) {
    m_node = menu ? menu->getChildByName("desc") : nullptr;
    if (!m_node) return;
    // Kept because placeBeside overwrites the node's height; each placement starts again from the
    // authored value, so lowering does not add up.
    m_authoredY = m_node->getPositionY();
    m_name = labelOf(m_node.get(), "name");
    m_text = labelOf(m_node.get(), "text");
    m_damage = labelOf(m_node.get(), "dmg");
    m_range = labelOf(m_node.get(), "rng");
    m_speed = labelOf(m_node.get(), "spd");
}

void TowerDescription::setLabel(Text* label, const std::string& text) {
    if (label) label->setString(text);
}

void TowerDescription::show(const std::string& tower, int statsLevel) {
    const mlTowersInfo& info = mlTowersInfo::shared();
    const auto whole = [](float value) { return std::to_string(engine::clampedCast<int>(value)); };
    setLabel(m_name.get(), Language::shared().string(tower + "_name", kTranslationDepth));
    setLabel(m_damage.get(), whole(info.get_dmg(tower, statsLevel)));
    setLabel(m_range.get(), whole(info.get_rng(tower, statsLevel)));
    setLabel(m_speed.get(), whole(info.get_spd(tower, statsLevel)));
    setLabel(m_text.get(), info.get_desc(tower));
}

void TowerDescription::addNote(const std::string& line) {
    if (m_text) m_text->setString(m_text->getString() + "\n" + line);
}

void TowerDescription::placeBeside(float menuX) {
    if (!m_node) return;
    // An earlier call may have left the position mirrored, so the sign is dropped before the side
    // is chosen. An authored x of 120 becomes -120 with the right edge anchored, or 120 with the
    // left edge anchored.
    const float x = std::fabs(m_node->getPositionX());
    const float y = heightBelowTopBar();
    if (menuX > engine::Director::getInstance().getVisibleSize().width / 2) {
        m_node->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        m_node->setPosition(-x, y);
    } else {
        m_node->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_node->setPosition(x, y);
    }
}

float TowerDescription::heightBelowTopBar() const {
    const engine::Node* parent = m_node->getParent();
    if (!parent) return m_authoredY;
    const float barBottom = engine::Director::getInstance().getVisibleSize().height - kTopBarHeight;
    // The parent may be scaled (the menus keep their screen size on a zoomed map).
    const float highestTop = parent->convertToNodeSpace(engine::Vec2(0, barBottom)).y;
    const float halfHeight = m_node->getContentSize().height * m_node->getScaleY() / 2;
    // Half the height is right because placeBeside anchors the panel at its vertical middle. With
    // a view 640 high the bar ends at 568; in an unscaled parent at the origin, a panel 200 high
    // may have its middle at 468 at most, so an authored 500 becomes 468 and 300 stays.
    return std::min(m_authoredY, highestTop - halfHeight);
}
