// The map view's flight at the start of a battle: from the far end of the map to the end where
// the first wave enters, so the player sees the whole field once before playing. Owns the view
// it moves, whether it has flown yet and what happens when it lands.
#pragma once

#include <functional>

#include "battle_ui/Scroller.h"

class CameraFlight {
public:
    // `onLanded` runs when the view has come to rest at its target.
    CameraFlight(Scroller& view, std::function<void()> onLanded);

    // Flies to the upper or lower end of a map `mapHeight` high, whichever half the map point is in.
    void flyAbove(const engine::Vec2& point, float mapHeight);
    // The first call flies above the entry point and answers true; later ones do nothing.
    bool flyToEntryOnce(const engine::Vec2& entry, float mapHeight);

private:
    IntrusivePtr<Scroller> m_view;
    std::function<void()> m_onLanded;
    bool m_flown = false;
};
