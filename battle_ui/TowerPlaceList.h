// The level's tower places and the one the player has marked. Owns the list, in the order the
// level made the places, and the mark; the places' nodes stand among the map's objects.
#pragma once

#include <vector>

#include "battle/TowerPlace.h"
#include "battle_ui/BattleMapView.h"

class TowerPlaceList {
public:
    explicit TowerPlaceList(BattleMapView& map) : m_map(map) {}
    TowerPlaceList(const TowerPlaceList&) = delete;
    TowerPlaceList& operator=(const TowerPlaceList&) = delete;

    // The new place, or empty when a place already answers a tap at the definition's position.
    IntrusivePtr<TowerPlace> create(const TowerPlaseDef& def);
    // Takes a listed place off the map and clears the mark; false for a place not listed.
    bool erase(TowerPlace* place);
    // The place answering a tap at the map point nearest, -1 (or null) when none answers; on
    // equal distance the earlier place.
    int indexAt(const engine::Vec2& point) const;
    TowerPlace* at(const engine::Vec2& point) const;
    const std::vector<IntrusivePtr<TowerPlace>>& all() const { return m_places; }

    TowerPlace* marked() const { return m_marked.get(); }
    void setMarked(TowerPlace* place) { m_marked = IntrusivePtr<TowerPlace>(place); }
    void resetMarked() { m_marked.reset(); }
    // Marks the place under the map point and answers it; a tap on the marked place or beside
    // every place unmarks and answers null.
    TowerPlace* markAt(const engine::Vec2& point);

    void clear();

private:
    BattleMapView& m_map;
    std::vector<IntrusivePtr<TowerPlace>> m_places;
    IntrusivePtr<TowerPlace> m_marked;
};
