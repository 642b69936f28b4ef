/*
 * Grants chests of one rarity: load() draws it from the listed candidates, apply() adds the chests
 * to the model, and fetch() shows the same rarity. apply() also notes the rarity of each attempt,
 * and fetchStatistic() reports those notes and clears them, so it belongs after apply() and a
 * second call would report no rarities.
 */
#include "rewards/RewardChest.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/StringUtils.h"
#include "rewards/ChestModel.h"

void RewardChest::load(const pugi::xml_node& element) {
    // Without the attribute the count keeps its value, which is 0 unless it was set before.
    if (pugi::xml_attribute count = element.attribute("count")) m_count = readCount(element, "count", count.as_string());
    std::vector<std::string> pieces;
    split(pieces, element.attribute("rare").as_string(), ',');
    m_rarities.clear();
    for (const std::string& piece : pieces) m_rarities.push_back(strToInt(piece));
    // Listing a rarity twice raises its share: in "0,1,1" two of the three positions give 1.
    m_rarity = m_rarities.empty() ? 0 : m_rarities[static_cast<size_t>(randomNumber()) % m_rarities.size()];
}

bool RewardChest::apply() {
    ChestModel& model = ChestModel::shared();
    for (unsigned i = 0; i < m_count; ++i) {
        m_collected = model.addChect(m_rarity);
        // Noted before the result is checked, so the chest that found no slot is listed too: a
        // count of 3 with one free slot notes two and leaves m_collected false.
        m_granted.push_back(m_rarity);
        if (!m_collected) break;
    }
    return m_count > 0;
}

bool RewardChest::applyAllOrNothing() {
    if (m_count == 0 || ChestModel::shared().freeSlots() < static_cast<int>(m_count)) return false;
    return apply();
}

void RewardChest::fetch(engine::Node* node) {
    if (!node) return;
    hideIcons(node);
    if (engine::Node* icon = getNodeByPath(node, "icon/score")) {
        icon->setVisible(true);
        // The rarity is -1 until load() has run; it then shows the picture of rarity 0.
        xmlLoader::setProperty(icon, xmlLoader::kImage, "images::chest_" + toStr(std::max(m_rarity, 0)) + ".png");
        icon->setScale(0.5f);
    }
    showText(node, "x" + toStr(m_count), m_count > 1);
}

void RewardChest::fetchStatistic(ParamCollection& params) {
    std::string rarities;
    for (int rarity : m_granted) rarities += (rarities.empty() ? "" : ",") + toStr(rarity);
    params["reward_type"] = "chest";
    params["rarity"] = rarities;
    params["count"] = toStr(m_count);
    params["is_collected"] = m_collected ? "yes" : "no";
    m_granted.clear();
}
