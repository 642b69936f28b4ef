#include "battle_ui/WaveCallRules.h"

#include <algorithm>
#include <string>

#include "engine/core/ClampedCast.h"
#include "framework/loader/DocumentFile.h"
#include "framework/values/ValueRange.h"

namespace {

// Silver paid at most for calling a wave early, as much as a wave's kills may pay.
constexpr ValueRange<int> kBonusRange{0, 1000000};
// Seconds before the next wave may be called, within an hour like every battle time.
constexpr ValueRange<float> kCooldownRange{0, 3600};

}  // namespace

void WaveCallRules::read(const pugi::xml_node& mode) {
    m_cooldown = checkedAttribute(mode, "wave_cooldown", kDefaultCooldown, kCooldownRange);
    const auto doc = loadDoc("ini/gameparams.xml");
    const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    for (const pugi::xml_node& child : root.children()) {
        if (std::string(child.attribute("name").as_string()) == "max_score_for_start_wave") {
            m_maxBonus = checkedAttribute(child, "value", 0, kBonusRange);
        }
    }
}

int WaveCallRules::bonusFor(float elapsed, float delay) const {
    if (delay <= 0.001f) return 0;
    const float remaining = 1.0f - std::clamp(elapsed / delay, 0.0f, 1.0f);
    return engine::clampedCast<int>(remaining * static_cast<float>(m_maxBonus));
}
