// The rules of calling a wave early: the level's countdown before a wave may be called
// ("wave_cooldown" of the level's mode), and the silver for calling it before the countdown
// ran out ("max_score_for_start_wave" of ini/gameparams.xml), paid for the part left.
#pragma once

#include <pugixml.hpp>

class WaveCallRules {
public:
    static constexpr float kDefaultCooldown = 20.0f;

    // Reads the countdown from the level's mode section and the bonus from ini/gameparams.xml;
    // a damaged number is told and read as its default.
    void read(const pugi::xml_node& mode);

    float cooldown() const { return m_cooldown; }
    void setMaxBonus(int bonus) { m_maxBonus = bonus; }
    // The silver for calling a wave `elapsed` seconds into a countdown of `delay`: the whole
    // bonus at once, nothing once it ran out or without a countdown.
    int bonusFor(float elapsed, float delay) const;

private:
    float m_cooldown = kDefaultCooldown;
    int m_maxBonus = 0;
};
