/*
 * Reads amounts of gems, gold and silver from XML attributes, grants them through ScoreCounter and
 * shows them in a node. An award can hold several currencies and apply() grants each of them, but
 * the display, the value, the award type and the statistics go through firstAmount and so tell of
 * one only. The helpers hideIcons and showText work on any node that follows the same icon and
 * text paths.
 */
#include "rewards/Reward.h"

#include <cstring>

#include "battle/ScoreCounter.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"

namespace {

constexpr const char* kIcons[] = {"icon/score", "icon/gems", "icon/gold", "icon/silver", "icon/item"};

// The first non-zero amount in the order gems, gold, silver, with its names.
struct Shown {
    unsigned amount = 0;
    const char* name = "";
    const char* icon = "";
    const char* picture = "";
    // An award without amounts keeps this default, so its type reads as silver while its value is
    // 0.
    int kind = ScoreCounter::kSilver;
};

// With 0 gems, 50 gold and 200 silver the result is the 50 gold; the silver is still granted by
// apply() but not shown.
Shown firstAmount(unsigned gems, unsigned gold, unsigned silver) {
    if (gems) return {gems, "gems", "icon/gems", "images::icon_crystal.png", ScoreCounter::kGems};
    if (gold) return {gold, "gold", "icon/gold", "images::icon_gold.png", ScoreCounter::kGold};
    if (silver) return {silver, "silver", "icon/silver", "images::icon_silver.png", ScoreCounter::kSilver};
    return {};
}

}  // namespace

unsigned Reward::readCount(const pugi::xml_node& element, const char* attribute, const std::string& text) {
    const int value = strToInt(text);
    if (value >= 0) return static_cast<unsigned>(value);
    engine::log("Reward: <%s> has %s=\"%s\" below 0, read as 0", element.name(), attribute, text.c_str());
    return 0;
}

void Reward::load(const pugi::xml_node& element) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const char* name = attribute.name();
        // Both names fill the same field, so if an element has both, the later attribute wins.
        const bool gems = std::strcmp(name, "crystal") == 0 || std::strcmp(name, "gems") == 0;
        if (!gems && std::strcmp(name, "gold") != 0 && std::strcmp(name, "silver") != 0) continue;
        // Macros are replaced before the number is read, so an amount may be given as a macro.
        const std::string text = xmlLoader::macros::parse(attribute.as_string());
        // With gems ruled out only gold and silver are left, so the first letter is enough to
        // choose the field below.
        const unsigned amount = readCount(element, name, text);
        (gems ? m_gems : name[0] == 'g' ? m_gold : m_silver) = amount;
    }
}

bool Reward::apply() {
    ScoreCounter& counter = ScoreCounter::shared();
    if (m_gems) counter.addMoney(ScoreCounter::kGems, static_cast<int>(m_gems), true);
    if (m_silver) counter.addMoney(ScoreCounter::kSilver, static_cast<int>(m_silver), true);
    if (m_gold) counter.addMoney(ScoreCounter::kGold, static_cast<int>(m_gold), true);
    return true;
}

int Reward::getValue() const { return static_cast<int>(firstAmount(m_gems, m_gold, m_silver).amount); }

int Reward::getAwardType() const { return firstAmount(m_gems, m_gold, m_silver).kind; }

void Reward::hideIcons(engine::Node* node) {
    for (const char* path : kIcons) {
        if (engine::Node* icon = getNodeByPath(node, path)) icon->setVisible(false);
    }
}

void Reward::showText(engine::Node* node, const std::string& text, bool visible) {
    engine::Node* label = getNodeByPath(node, "text");
    if (!label) return;
    label->setVisible(visible);
    // An empty text changes only the visibility and leaves the label's wording as it was.
    if (!text.empty()) xmlLoader::setProperty(label, xmlLoader::kText, text);
}

void Reward::fetch(engine::Node* node) {
    if (!node) return;
    hideIcons(node);
    showText(node, "", true);
    const Shown shown = firstAmount(m_gems, m_gold, m_silver);
    // An empty award ends here with its icons hidden and the label showing whatever text it
    // already had.
    if (!shown.amount) return;
    if (engine::Node* icon = getNodeByPath(node, shown.icon)) {
        // A node without an icon of its own for the currency falls back to "icon/score", which
        // then takes the currency's picture.
        icon->setVisible(true);
    } else if (engine::Node* score = getNodeByPath(node, "icon/score")) {
        score->setVisible(true);
        xmlLoader::setProperty(score, xmlLoader::kImage, shown.picture);
    }
    showText(node, toStr(shown.amount), true);
}

void Reward::fetchStatistic(ParamCollection& params) {
    const Shown shown = firstAmount(m_gems, m_gold, m_silver);
    params["reward_type"] = "score";
    params["score_name"] = shown.name;
    params["score_count"] = toStr(shown.amount);
}
