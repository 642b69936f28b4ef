/*
 * Keeps the list of tower places in step with the map's objects and tracks one marked place.
 * Lookups by point all go through indexAt, so creating, finding and marking agree on which place
 * answers a tap.
 */
#include "battle_ui/TowerPlaceList.h"

#include <algorithm>
#include <utility>

IntrusivePtr<TowerPlace> TowerPlaceList::create(const TowerPlaseDef& def) {
    if (at(def.position)) return {};
    IntrusivePtr<TowerPlace> place = TowerPlace::create(def);
    if (!place) return {};
    m_places.push_back(place);
    m_map.addObject(place.get());
    return place;
}

bool TowerPlaceList::erase(TowerPlace* place) {
    const auto it =
        std::find_if(m_places.begin(), m_places.end(), [place](const auto& held) { return held.get() == place; });
    if (it == m_places.end()) return false;
    // The map lets go first, while the list still holds the place; erasing the list entry first
    // could leave the pointer dangling.
    m_map.removeObject(place);
    m_places.erase(it);
    m_marked.reset();
    return true;
}

int TowerPlaceList::indexAt(const engine::Vec2& point) const {
    int best = -1;
    float bestDistance = 999999;
    for (size_t i = 0; i < m_places.size(); ++i) {
        float d = 0;
        // The strict comparison keeps the earlier place on a tie.
        if (m_places[i]->checkClick(point, d) && d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TowerPlace* TowerPlaceList::at(const engine::Vec2& point) const {
    const int index = indexAt(point);
    return index < 0 ? nullptr : m_places[static_cast<size_t>(index)].get();
}

TowerPlace* TowerPlaceList::markAt(const engine::Vec2& point) {
    const IntrusivePtr<TowerPlace> previous = std::move(m_marked);
    m_marked = IntrusivePtr<TowerPlace>(at(point));
    // If A is marked and tapped again, both pointers are A: the mark is dropped, A is unselected
    // and null is returned.
    if (m_marked == previous) m_marked.reset();
    if (previous) previous->unselected();
    if (m_marked) m_marked->selected();
    return m_marked.get();
}

void TowerPlaceList::clear() {
    m_places.clear();
    m_marked.reset();
}
