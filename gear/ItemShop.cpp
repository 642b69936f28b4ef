/*
 * Sells packs of items and item levels for gems, and keeps the prices, counts and buttons current.
 * The layout's "boxitems" fill m_items, button descriptions become calls of buy() or buyLevel(),
 * and ItemShopStock decides each deal. After a deal, or when the gem count changes, refresh()
 * writes the state into the nodes found by path.
 */
#include "gear/ItemShop.h"

#include <optional>

#include "battle/ScoreCounter.h"
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/Language.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/Bank.h"
#include "gear/ItemShopStock.h"
#include "storage/UserData.h"

namespace {

// A price of 50 reads "@50", and a missing one reads "-".
std::string gemPrice(const std::optional<int>& price) { return price ? "@" + toStr(*price) : "-"; }

}  // namespace

// Drops the callback that captures this shop from the shared gem observer.
ItemShop::~ItemShop() { ScoreCounter::shared().observer(ScoreCounter::kGems).remove(key()); }

bool ItemShop::init() {
    if (!LayerExt::init()) return false;
    ScoreCounter::shared().observer(ScoreCounter::kGems).add(key(), [this](int) { refresh(); });
    return true;
}

void ItemShop::onLoaded() {
    LayerExt::onLoaded();
    ItemShopStock::initializeMacroses();
    refresh();
}

bool ItemShop::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "boxitems") return LayerExt::loadXmlEntity(tag, element);
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.attribute("name").as_string();
        // A repeated name keeps its first entry, an element without a name is skipped, and
        // "consumable" counts as false when absent.
        if (!name.empty()) m_items.emplace(name, Item{child.attribute("consumable").as_bool(false)});
    }
    return true;
}

bool ItemShop::setProperty(const std::string& name, const std::string& value) {
    if (name != "activeitem") return LayerExt::setProperty(name, value);
    m_activeItem = value;
    return true;
}

NodeCallback ItemShop::get_callback_by_description(const std::string& description) {
    const auto after = [&](const std::string& prefix) -> std::optional<std::string> {
        // The prefix must stand at the very start, colon included, so "buy5:bomb" does not match
        // "buy:" and gives "bomb" with a count of 5.
        if (description.rfind(prefix, 0) != 0) return std::nullopt;
        return description.substr(prefix.size());
    };
    for (const auto& [prefix, count] : {std::pair{"buy:", 1}, std::pair{"buy5:", 5}, std::pair{"buy10:", 10}}) {
        if (const auto name = after(prefix)) return [this, name = *name, count = count](engine::Ref*) { buy(name, count); };
    }
    if (const auto level = after("upgrade:")) {
        const int wanted = strTo<int>(*level);
        // The active item is read at the tap, so one "upgrade:3" button serves whichever item is
        // active then.
        return [this, wanted](engine::Ref*) { buyLevel(m_activeItem, wanted); };
    }
    if (const auto name = after("levelup:"))
        return [this, name = *name](engine::Ref*) { buyLevel(name, ItemShopStock::level(name) + 1); };
    if (after("info:")) return [](engine::Ref*) {};
    return LayerExt::get_callback_by_description(description);
}

void ItemShop::buy(const std::string& name, int count) {
    // Names that the layout did not list are ignored. Of the results, only a lack of gems opens
    // the bank; the display is refreshed in any case.
    if (m_items.count(name) == 0) return;
    if (ItemShopStock::buy(name, count) == ItemShopStock::Result::kNoGems) Bank::open();
    refresh();
}

void ItemShop::buyLevel(const std::string& name, int level) {
    if (m_items.count(name) == 0) return;
    if (ItemShopStock::buyLevel(name, level) == ItemShopStock::Result::kNoGems) Bank::open();
    refresh();
}

void ItemShop::refresh() {
    for (const auto& [name, item] : m_items) showItem(name);
    setText("gems/value", "@" + toStr(ScoreCounter::shared().getMoney(ScoreCounter::kGems)));
}

void ItemShop::showItem(const std::string& name) {
    // The name must be a key of m_items, or at() throws; refresh() passes just those keys.
    if (m_items.at(name).consumable) setText("menu/" + name + "_count", toStr(UserData::shared().bonusitem_count(name)));
    for (const auto& [suffix, count] : {std::pair{"_buy", 1}, std::pair{"_buy5", 5}, std::pair{"_buy10", 10}}) {
        // The price decides both the label and the button: without one, "menu/bomb_buy5/cost"
        // shows "-" and "menu/bomb_buy5" is disabled.
        const std::optional<int> price = ItemShopStock::packCost(name, count);
        setText("menu/" + name + suffix + "/cost", gemPrice(price));
        enable("menu/" + name + suffix, price.has_value());
    }
    const int level = ItemShopStock::level(name);
    const std::optional<int> next = ItemShopStock::levelCost(name, level + 1);
    // Levels count from 0 in the stock but from 1 on screen: stock level 0 shows as 1, and the
    // price beside it is for stock level 1.
    setText("menu/" + name + "_level", Language::shared().string("itemshop_level") + " " + toStr(level + 1));
    setText("menu/" + name + "_levelup/cost", gemPrice(next));
    enable("menu/" + name + "_levelup", next.has_value());
}

void ItemShop::setText(const std::string& path, const std::string& text) {
    // A path with no label is skipped, so a layout may leave out controls, and a refresh before
    // loading does no harm.
    if (auto* label = dynamic_cast<engine::Label*>(getNodeByPath(this, path))) label->setString(text);
}

void ItemShop::enable(const std::string& path, bool enabled) {
    if (auto* item = dynamic_cast<mlMenuItem*>(getNodeByPath(this, path))) item->setEnabled(enabled);
}
