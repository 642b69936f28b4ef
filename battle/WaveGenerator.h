// Holds the waves of the current level and releases their creeps one by one with the written delays.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include <pugixml.hpp>

#include "battle/WaveInfo.h"
#include "framework/core/Observer.h"
#include "framework/core/Singlton.h"

class WaveListener;

class WaveGenerator : public Singlton<WaveGenerator> {
public:
    using WaveObserver = Observer<WaveGenerator, std::function<void(int waveIndex, int wavesCount)>>;

    ~WaveGenerator() override = default;
    virtual unsigned getWaveIndex() const { return m_waveIndex; }
    virtual unsigned getWavesCount() const { return m_wavesCount; }
    virtual float getRate() const { return m_rate; }
    virtual void setRate(float rate) { m_rate = rate; }

    // The battle model that hears about waves and builds the creeps; null detaches.
    void setListener(WaveListener* listener) { m_listener = listener; }

    // Adds the waves of a waves section (`dev` waves skipped) and takes its default delay.
    void load(const pugi::xml_node& element);
    // Back to before the first wave; observers hear (0, waves count).
    void start();
    void update(float dt);
    // Waits until someone resumes it (the battle layer's wave icon, a tutorial).
    void pause();
    // Waits as `pause` does, but resumes by itself once `seconds` of steps have passed: a wave
    // that no icon offers cannot be called by the player.
    void pauseFor(float seconds);
    void resume();
    bool isRunning() const { return m_running; }
    // Forgets every wave; observers hear (0, 0).
    void clear();

    // Counts the wave's timer down and releases its front creep when due (at most one per call).
    void dispatch(WaveInfo& wave, float dt);
    void generateCreep(WaveInfo& wave);

    const std::deque<WaveInfo>& getWaves() const { return m_waves; }
    WaveObserver& observer() { return m_observer; }

private:
    // Counts a pause that ends by itself down; true once it has ended.
    bool pauseRunsOut(float dt);
    void announceNextWave();
    void startNextWave();
    void finishCurrentWave();
    void notify();

    std::deque<WaveInfo> m_waves;
    bool m_hasCurrent = false;
    unsigned m_waveIndex = 0;
    unsigned m_wavesCount = 0;
    float m_rate = 1.0f;
    float m_defaultDelay = 0;
    // The pause offered before the coming wave; set on load, start and each wave start.
    float m_predelayTimer = 0;
    bool m_announced = false;
    bool m_running = false;
    bool m_resumesBySelf = false;
    float m_resumeTimer = 0;
    WaveListener* m_listener = nullptr;
    WaveObserver m_observer;
};
