/*
 * Creates the bonus-item box and carries a pick from it to the board. An empty pending name means
 * that nothing is waiting, so dropping a pick only clears the name.
 */
#include "battle_ui/BonusItemBoxes.h"

#include <cstdint>
#include <utility>

void BonusItemBoxes::create(engine::Node& parent, BattleClock& clock, PickHandler onPick) {
    IntrusivePtr<BoxMenu> box = BoxMenu::create("ini/gamescene/skillsmenu.xml");
    if (!box) return;
    // The handler is registered under this object's address as its key.
    box->itemRequest().add(reinterpret_cast<std::intptr_t>(this), std::move(onPick));
    box->runOnClock(clock);
    parent.addChild(box.get());
    m_boxes.push_back(box);
}

void BonusItemBoxes::hold(BoxMenu* box, const std::string& name, const engine::Vec2& position) {
    m_pending = name;
    m_pendingPosition = position;
    m_pendingBox = IntrusivePtr<BoxMenu>(box);
}

void BonusItemBoxes::drop() { m_pending.clear(); }

void BonusItemBoxes::place(GameBoard& board) {
    if (m_pending.empty()) return;
    // The pick is moved into locals and cleared before the board is called, so it is used up even
    // if the board refuses it, and the box stays alive until it has been told.
    const IntrusivePtr<BoxMenu> box = std::move(m_pendingBox);
    const std::string name = std::move(m_pending);
    m_pendingBox.reset();
    m_pending.clear();
    if (board.createBonusItem(m_pendingPosition, name) && box) box->itemWasCreated(name);
}

void BonusItemBoxes::openForFirstWave(bool keepPanels) const {
    for (const auto& box : m_boxes) {
        box->activate();
        if (!keepPanels) box->openPanel();
    }
}
