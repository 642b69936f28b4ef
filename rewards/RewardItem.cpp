/*
 * Grants bonus items: load() draws one name from a comma-separated list and apply() adds the count
 * of that item to the user data. The display and the statistics use the same drawn name, so they
 * match what is granted.
 */
#include "rewards/RewardItem.h"

#include <vector>

#include "engine/scene/Node.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/StringUtils.h"
#include "storage/UserData.h"

void RewardItem::load(const pugi::xml_node& element) {
    std::vector<std::string> names;
    split(names, element.attribute("name").as_string(), ',');
    // The cast keeps the index from being negative. With "a,b,c" a random 7 gives position 1, so
    // "b"; an empty list keeps the earlier name.
    if (!names.empty()) m_itemName = names[static_cast<size_t>(randomNumber()) % names.size()];
    if (pugi::xml_attribute count = element.attribute("count")) m_count = readCount(element, "count", count.as_string());
}

bool RewardItem::apply() {
    UserData::shared().bonusitem_add(m_itemName, static_cast<int>(m_count));
    return true;
}

void RewardItem::fetch(engine::Node* node) {
    if (!node) return;
    hideIcons(node);
    if (engine::Node* icon = getNodeByPath(node, "icon/item")) {
        icon->setVisible(true);
        xmlLoader::setProperty(icon, xmlLoader::kImage, "images::items/" + m_itemName + "_1.png");
    }
    showText(node, "x" + toStr(m_count), m_count > 1);
}

void RewardItem::fetchStatistic(ParamCollection& params) {
    params["reward_type"] = "item";
    params["item"] = m_itemName;
    params["count"] = toStr(m_count);
}
