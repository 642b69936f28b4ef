/*
 * Drives the garage screen from a loaded description, whose "items" element names the slots and
 * whose menu callbacks lead to select or train. Levels and purchases belong to Garage; the layer
 * holds the selection, with slot and level both -1 when nothing is chosen. A changed selection
 * repaints the buttons first, then the description.
 */
#include "gear/GarageLayer.h"

#include "battle/ScoreCounter.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/events/EventScene.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/Language.h"
#include "framework/values/ParamCollection.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/Bank.h"
#include "gear/Garage.h"

// The observer's callback captures this layer, so it must be removed under the same key before the
// layer is gone.
GarageLayer::~GarageLayer() { ScoreCounter::shared().observer(ScoreCounter::kGems).remove(key()); }

bool GarageLayer::init() {
    if (!LayerExt::init()) return false;
    // Must come before fetch, which loops over the slot names and would find none.
    NodeExt::load(kPath);
    fetch();
    fetchDescription();
    ScoreCounter& scores = ScoreCounter::shared();
    scores.observer(ScoreCounter::kGems).add(key(), [this](int gems) { setText("score/value", "@" + toStr(gems)); });
    setText("score/value", "@" + toStr(scores.getMoney(ScoreCounter::kGems)));
    return true;
}

bool GarageLayer::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "items") return LayerExt::loadXmlEntity(tag, element);
    for (pugi::xml_node child : element.children()) {
        // A slot's number is its position here, so comments and text are skipped, while an element
        // without a name still takes a slot.
        if (child.type() == pugi::node_element) m_names.push_back(child.attribute("name").as_string());
    }
    return true;
}

NodeCallback GarageLayer::get_callback_by_description(const std::string& description) {
    if (description.rfind("upgrade:", 0) == 0) {
        ParamCollection params(description);
        // A missing or malformed number becomes slot -1 or level 0, which select treats as no
        // selection.
        const int slot = Garage::indexIn(params.get("slot"), 0).value_or(-1);
        const int level = Garage::indexIn(params.get("upgrade"), 0).value_or(0);
        return [this, slot, level](engine::Ref*) { select(slot, level); };
    }
    if (description == "train") return [this](engine::Ref*) { train(); };
    return LayerExt::get_callback_by_description(description);
}

void GarageLayer::disappearance(bool) {
    // Without a scene factory or a "map" scene the current scene stays.
    if (IntrusivePtr<engine::Scene> map = EventScene::GetScene ? EventScene::GetScene("map") : nullptr)
        engine::Director::getInstance().replaceScene(map.get());
}

mlMenuItem* GarageLayer::upgradeItem(int slot, int level) {
    return dynamic_cast<mlMenuItem*>(getNodeByPath(this, "slot" + toStr(slot) + "/upg" + toStr(level)));
}

void GarageLayer::select(int slot, int level) {
    // A slot outside the list or a level outside 1 … 4 selects nothing.
    const bool valid = isSlot(slot) && level >= 1 && level <= Garage::kLevels;
    m_slot = valid ? slot : -1;
    m_level = valid ? level : -1;
    fetch();
    // The highlight has to follow fetch, which unselects every slot button.
    if (mlMenuItem* item = valid ? upgradeItem(slot, level) : nullptr) item->selected();
    fetchDescription();
}

// Garage looks the slot up in its own list while the screen uses m_names, so both must have the
// same order.
void GarageLayer::train() {
    // Garage::train refuses a missing selection, a bought level and any level but the next.
    const Garage::Result result = Garage::train(m_slot, m_level);
    if (result == Garage::Result::kNoGems) Bank::open();
    if (result != Garage::Result::kDone) return;
    // After buying level 2, level 3 is selected, ready for the next purchase; after level 4
    // nothing is left, so the selection is cleared.
    if (m_level >= Garage::kLevels) {
        m_slot = m_level = -1;
        fetch();
        fetchDescription();
    } else {
        select(m_slot, m_level + 1);
    }
}

void GarageLayer::fetch() {
    for (int slot = 0; isSlot(slot); ++slot) {
        const std::string& name = m_names[slot];
        const int bought = Garage::level(name);
        for (int level = 1; level <= Garage::kLevels; ++level) {
            mlMenuItem* item = upgradeItem(slot, level);
            if (!item) continue;
            item->unselected();
            // With two levels bought, levels 3 and 4 can be pressed but only 3 shows its price.
            item->setEnabled(level > bought);
            if (engine::Node* cost = getNodeByPath(item, "cost")) cost->setVisible(level == bought + 1);
            if (auto* value = dynamic_cast<engine::Label*>(getNodeByPath(item, "cost/value")))
                value->setString("@" + toStr(Garage::cost(name, level)));
        }
    }
}

void GarageLayer::fetchDescription() {
    // Guards each use of m_names[m_slot] below; the suffix is built regardless but used only when
    // something is chosen.
    const bool chosen = isSlot(m_slot) && m_level > 0;
    const std::string suffix = toStr(m_slot) + "_" + toStr(m_level);
    const int bought = chosen ? Garage::level(m_names[m_slot]) : 0;
    setText("desc/name", chosen ? Language::shared().string("upgrade_name" + suffix) : "");
    setText("desc/text", chosen ? Language::shared().string("upgrade_desc" + suffix) : Language::shared().string("garage_choose"));
    // With one level bought, choosing level 4 shows its price, yet the train button stays disabled
    // because only level 2 is next.
    setText("desc/cost", chosen && m_level > bought ? "@" + toStr(Garage::cost(m_names[m_slot], m_level)) : "");
    if (auto* button = dynamic_cast<mlMenuItem*>(getNodeByPath(this, "desc/menu/train")))
        button->setEnabled(chosen && m_level == bought + 1);
}

void GarageLayer::setText(const std::string& path, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(getNodeByPath(this, path))) label->setString(text);
}
