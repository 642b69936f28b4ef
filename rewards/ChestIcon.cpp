/*
 * Draws a rarity for the level, claims a chest slot and only then builds the flying icon from its
 * layout. The chest belongs to the player from that moment: the "collect" tap only runs layout
 * events and does not touch the model.
 */
#include "rewards/ChestIcon.h"

#include <algorithm>

#include "framework/loader/xmlLoader.h"
#include "rewards/ChestModel.h"
#include "rewards/RewardPictures.h"

namespace {

constexpr float kMargin = 100;
constexpr float kRise = 50;

}  // namespace

// In a field of 1000 by 600, a kill at (40, 620) gives (100, 500): x is raised to the margin, and
// y drops to 570 and is then cut to 500.
engine::Vec2 ChestIcon::target(const engine::Vec2& position, const engine::Size& gameArea) {
    // min(max(...)) in this order: a field smaller than the margins keeps the upper bound.
    return {std::min(std::max(position.x, kMargin), gameArea.width - kMargin),
            std::min(std::max(position.y - kRise, kMargin), gameArea.height - kMargin)};
}

bool ChestIcon::init(const engine::Vec2& position, int levelIndex, const engine::Size& gameArea) {
    if (!MenuExt::init()) return false;
    RewardPictures::load();
    ChestModel& model = ChestModel::shared();
    m_rarity = model.generateChestRarity(levelIndex);
    if (!model.addChect(m_rarity)) return false;
    setPosition(position);
    setContentSize(engine::Size(0, 0));
    const engine::Vec2 to = target(position, gameArea);
    using macros = xmlLoader::macros;
    // Macros outlive the load, so they are set just before it and erased right after, or later
    // layouts would see this icon's values.
    macros::set("to_pos_x", toStr(to.x));
    macros::set("to_pos_y", toStr(to.y));
    macros::set("chest_rarity", toStr(m_rarity));
    load(kPath);
    macros::erase("to_pos_x");
    macros::erase("to_pos_y");
    macros::erase("chest_rarity");
    runEvent("appearance");
    return true;
}

NodeCallback ChestIcon::get_callback_by_description(const std::string& description) {
    if (description == "collect") return [this](engine::Ref*) { runEvent("collect"); };
    return MenuExt::get_callback_by_description(description);
}
