// The notices of new units: the first time a kind of unit with an info page ("ini/unitinfo/")
// joins a battle, its icon flies to a row at the right edge of the screen, captioned "New tower!"
// for a tower and "New enemy!" for anything else, and the profile keeps that the kind was shown
// (and the list of kinds met, for the wiki). At most three rows are shown at a time, so that a
// level announcing many kinds never runs the column off the screen: the others wait in turn and
// take the row of a notice the player opened. Owns where the icons go and the waiting ones.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "battle/Unit.h"

class UnitInfoNotices {
public:
    static constexpr size_t kMostShown = 3;

    // The icons go into the screen overlay.
    explicit UnitInfoNotices(engine::Node& overlay) : m_overlay(&overlay) {}

    // Shows the unit's icon when its kind has a page and was never shown before.
    void noticeUnit(Unit* unit);
    // One row down from the icons already shown, or in the queue when every row is taken.
    void showIcon(Unit* unit);
    // The remaining icons move up into the rows, leaving out the removed one; the first
    // waiting notice takes the row that came free.
    void moveIcons(engine::Node* removed);

    size_t waitingCount() const { return m_waiting.size(); }

private:
    struct Notice {
        std::string name;
        bool tower = false;
        engine::Vec2 start;
    };

    // Whether the kind has an info page. Every creep of a wave is noticed as it joins and a
    // file lookup walks the search paths, so each kind is looked up once per battle.
    bool hasPage(const std::string& name);
    size_t shownCount(const engine::Node* leaving) const;
    void showInRow(const Notice& notice, size_t row) const;

    IntrusivePtr<engine::Node> m_overlay;
    std::deque<Notice> m_waiting;
    std::unordered_map<std::string, bool> m_hasPage;
};
