/*
 * Sets up the overlay node and the menu inside it, then hands the node to the money labels and the
 * notices.
 */
#include "battle_ui/BattleOverlay.h"

namespace {

// Over the map and the bonus-item box.
constexpr int kOverlayZ = 9;
constexpr int kBattleMenuZ = 99;

IntrusivePtr<engine::Node> makeOverlay(engine::Node& layer) {
    IntrusivePtr<engine::Node> node = engine::Node::create();
    node->setName("interface");
    layer.addChild(node.get(), kOverlayZ);
    return node;
}

}  // namespace

// The node must be built first, because the money labels and notices take a reference to it; the
// member order in the class guarantees this.
BattleOverlay::BattleOverlay(engine::Node& layer, engine::Node& mapLayer)
    : m_node(makeOverlay(layer)), m_battleMenu(engine::Menu::create()), m_money(mapLayer, *m_node), m_notices(*m_node) {
    m_battleMenu->setName("menu");
    m_battleMenu->setEnabled(false);
    m_battleMenu->setPosition(engine::Vec2::ZERO);
    m_node->addChild(m_battleMenu.get(), kBattleMenuZ);
}
