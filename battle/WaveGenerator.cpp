/*
 * Plays a queue of waves from front to back and reports each stage to a listener. Each running
 * update takes one step: announce the next wave, start it, release a creep when its delay has run
 * out, or finish the emptied wave. The waves must be loaded before start, which takes their total
 * from the queue; the observer gets the wave number and that total.
 */
#include "battle/WaveGenerator.h"

#include <algorithm>

#include "battle/WaveListener.h"

void WaveGenerator::load(const pugi::xml_node& element) {
    m_defaultDelay = element.attribute("defaultdelayonewave").as_float(0);
    m_predelayTimer = m_defaultDelay;
    for (pugi::xml_node wave = element.child("wave"); wave; wave = wave.next_sibling()) {
        if (wave.type() != pugi::node_element || wave.attribute("dev").as_bool(false)) continue;
        WaveInfo info;
        // Taken from the queue size, so skipped waves leave no gap in the numbering.
        info.index = static_cast<int>(m_waves.size());
        info.load(wave);
        m_waves.push_back(std::move(info));
    }
}

void WaveGenerator::start() {
    m_waveIndex = 0;
    m_hasCurrent = false;
    m_predelayTimer = m_defaultDelay;
    // Fixed here because finished waves leave the queue, whose size then no longer tells the
    // total.
    m_wavesCount = static_cast<unsigned>(m_waves.size());
    m_announced = false;
    resume();
    notify();
}

void WaveGenerator::pause() {
    m_running = false;
    m_resumesBySelf = false;
}

void WaveGenerator::pauseFor(float seconds) {
    m_running = false;
    m_resumesBySelf = true;
    m_resumeTimer = seconds;
}

void WaveGenerator::resume() {
    m_running = true;
    m_resumesBySelf = false;
}

// True in the very update that ends a timed pause, so that update goes on to do its step. After
// pauseFor(1) with steps of 0.4, the third call resumes.
bool WaveGenerator::pauseRunsOut(float dt) {
    if (!m_resumesBySelf) return false;
    m_resumeTimer -= dt;
    if (m_resumeTimer > 0) return false;
    resume();
    return true;
}

void WaveGenerator::update(float dt) {
    if (!m_running && !pauseRunsOut(dt)) return;
    if (m_hasCurrent) {
        WaveInfo& wave = m_waves.front();
        if (!wave.empty()) {
            dispatch(wave, dt);
        } else {
            finishCurrentWave();
        }
    } else if (!m_announced) {
        announceNextWave();
    } else {
        startNextWave();
    }
}

void WaveGenerator::announceNextWave() {
    m_announced = true;
    if (m_waves.empty() || !m_listener) return;
    const WaveInfo& next = m_waves.front();
    m_listener->onPredelayWave(next, next.index == 0 ? 0 : m_defaultDelay);
}

void WaveGenerator::startNextWave() {
    m_announced = false;
    m_predelayTimer = m_defaultDelay;
    if (m_waves.empty()) return;
    m_hasCurrent = true;
    WaveInfo& wave = m_waves.front();
    m_waveIndex = std::min(m_waveIndex + 1, m_wavesCount);
    notify();
    if (m_listener) m_listener->onStartWave(wave);
    // An empty wave has no first delay to read; it gets 0 and is finished by the next update.
    wave.timer = wave.empty() ? 0 : wave.delays.front();
    wave.lastDelay = wave.timer;
}

void WaveGenerator::finishCurrentWave() {
    // Removed before the listener is told, so the emptiness test below sees only the waves still
    // to come. The last wave brings both onFinishWave and onFinishWaves.
    m_waves.pop_front();
    m_hasCurrent = false;
    if (!m_listener) return;
    m_listener->onFinishWave();
    if (m_waves.empty()) m_listener->onFinishWaves();
}

void WaveGenerator::dispatch(WaveInfo& wave, float dt) {
    wave.timer -= dt;
    if (wave.timer > 0 || wave.empty()) return;
    generateCreep(wave);
    // The creep just released may have been the last, and then there is no next delay to read.
    if (wave.empty()) return;
    // The overshoot stays in the timer, so the average spacing is exact.
    wave.lastDelay = wave.delays.front();
    // A timer at -0.1 and a next delay of 2 give 1.9. At most one creep leaves per update, even
    // when the overshoot is longer than the next delay.
    wave.timer += wave.lastDelay;
}

void WaveGenerator::generateCreep(WaveInfo& wave) {
    if (wave.empty()) return;
    if (m_listener) {
        // The wave's lists are read at their fronts together, so they must stay equally long and
        // in step. The wave's own health rate is scaled by the generator's m_rate.
        m_listener->createCreep(wave.names.front(), wave.routeSubTypes.front(), wave.routeIndices.front(),
                                wave.scores.front(), wave.healthRates.front() * m_rate);
    }
    wave.pop();
}

// Leaves m_running as it was: on an empty queue, update only flips m_announced and calls no
// listener.
void WaveGenerator::clear() {
    m_waveIndex = 0;
    m_wavesCount = 0;
    m_rate = 1.0f;
    m_waves.clear();
    m_hasCurrent = false;
    m_announced = false;
    m_resumesBySelf = false;
    m_defaultDelay = 0;
    m_predelayTimer = 0;
    notify();
}

void WaveGenerator::notify() {
    m_observer.pushevent(static_cast<int>(m_waveIndex), static_cast<int>(m_wavesCount));
}
