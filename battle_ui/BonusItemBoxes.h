// The battle's bonus-item box and the item the player picked from it. The pick waits for the
// next tap, which places it where the box said; a pan or pinch of the map drops it. Owns the
// boxes (there is one) and the waiting pick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleClock.h"
#include "battle/GameBoard.h"
#include "battle_ui/BoxMenu.h"

class BonusItemBoxes {
public:
    using PickHandler = std::function<void(BoxMenu* box, const std::string& name, const engine::Vec2& position)>;

    BonusItemBoxes() = default;
    BonusItemBoxes(const BonusItemBoxes&) = delete;
    BonusItemBoxes& operator=(const BonusItemBoxes&) = delete;

    // Adds the box of ini/gamescene/skillsmenu.xml to `parent`, its cooldowns counted on the
    // battle clock; `onPick` hears every item the player picks from it.
    void create(engine::Node& parent, BattleClock& clock, PickHandler onPick);
    const std::vector<IntrusivePtr<BoxMenu>>& boxes() const { return m_boxes; }

    // Keeps the pick for the next tap, in place of any earlier one.
    void hold(BoxMenu* box, const std::string& name, const engine::Vec2& position);
    void drop();
    // Asks the board to place the waiting pick; the box hears of it when the board took it.
    void place(GameBoard& board);

    // At the first wave the boxes open for use, and their panels slide out unless `keepPanels`.
    void openForFirstWave(bool keepPanels) const;

private:
    std::vector<IntrusivePtr<BoxMenu>> m_boxes;
    std::string m_pending;
    engine::Vec2 m_pendingPosition;
    IntrusivePtr<BoxMenu> m_pendingBox;
};
