#include "battle_ui/WaveCallIcons.h"

#include <utility>

namespace {

// With the battle menu, above the rest of the screen overlay.
constexpr int kIconZ = 99;

}  // namespace

WaveCallIcons::WaveCallIcons(BattleClock& clock, WaveIcon::Callback onCall)
    : m_clock(clock), m_onCall(std::move(onCall)) {}

bool WaveCallIcons::add(engine::Node& overlay, const engine::Vec2& routePoint, float delay, float cooldown,
                        UnitLayer layer) {
    IntrusivePtr<WaveIcon> icon = WaveIcon::create(routePoint, delay, cooldown, m_onCall, layer);
    if (!icon) return false;
    icon->setName("waveicon");
    m_clock.add(icon.get(), [icon](float dt) { icon->step(dt); });
    m_icons.push_back(icon);
    overlay.addChild(icon.get(), kIconZ);
    return true;
}

void WaveCallIcons::activateAll() {
    for (const auto& icon : m_icons) icon->setActive(true);
}

void WaveCallIcons::removeAll() {
    // Taken out first: removing an icon may end the call that is removing them.
    const auto icons = std::move(m_icons);
    m_icons.clear();
    for (const auto& icon : icons) {
        m_clock.remove(icon.get());
        icon->removeFromParent();
    }
}
