// What the wave scheduler tells the battle model: announcements, wave starts and ends, new creeps.
#pragma once

#include <string>

#include "battle/BattleEnums.h"

class WaveInfo;

class WaveListener {
public:
    virtual ~WaveListener() = default;
    // The next wave waits to be called; `delay` is the time offered before it starts on its own.
    virtual void onPredelayWave(const WaveInfo& wave, float delay) = 0;
    virtual void onStartWave(const WaveInfo& wave) = 0;
    // The current wave has released its last creep.
    virtual void onFinishWave() = 0;
    // No wave is left to release.
    virtual void onFinishWaves() = 0;
    virtual void createCreep(const std::string& name, RouteSubType lane, int routeIndex, unsigned score, float rate) = 0;
};
