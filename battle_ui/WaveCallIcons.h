// The icons that count down to the next wave and let the player call it early, one per lane the
// wave enters by. Owns the icons, their countdown on the battle clock (so it lasts the same steps
// at every battle speed) and taking them all away once the wave is called.
#pragma once

#include <vector>

#include "battle/BattleClock.h"
#include "battle_ui/WaveIcon.h"

class WaveCallIcons {
public:
    // `onCall` hears the tapped (or run-out) icon, its seconds shown and its countdown's length.
    WaveCallIcons(BattleClock& clock, WaveIcon::Callback onCall);
    WaveCallIcons(const WaveCallIcons&) = delete;
    WaveCallIcons& operator=(const WaveCallIcons&) = delete;

    // Shows an icon in `overlay` for a wave entering at the route point; false when the icon's
    // pictures are missing and no icon could be made.
    bool add(engine::Node& overlay, const engine::Vec2& routePoint, float delay, float cooldown, UnitLayer layer);
    // After a cleared wave every icon waiting shows at once.
    void activateAll();
    void removeAll();
    const std::vector<IntrusivePtr<WaveIcon>>& icons() const { return m_icons; }

private:
    BattleClock& m_clock;
    WaveIcon::Callback m_onCall;
    std::vector<IntrusivePtr<WaveIcon>> m_icons;
};
