/*
 * Two checks share one start time and one wall bound. step() runs inside the director's updates
 * and ends the run through the expire callback, while guard() sleeps on its own thread and ends
 * the process unless the destructor wakes it first. guardAgainstStalls() has to come before
 * start(), which creates the thread only if a last word is already set.
 */
#include "app/Watchdog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

Watchdog::Watchdog(double maxGameSeconds, double maxWallSeconds, std::function<void()> expire)
    : m_maxGameSeconds(maxGameSeconds), m_maxWallSeconds(maxWallSeconds), m_expire(std::move(expire)) {}

Watchdog::~Watchdog() {
    if (m_started) engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the guard's
        // check and its sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    if (m_guard.joinable()) m_guard.join();
}

void Watchdog::guardAgainstStalls(std::function<void()> lastWord, int status) {
    m_lastWord = std::move(lastWord);
    m_stallStatus = status;
}

void Watchdog::start() {
    m_started = true;
    m_wallStart = std::chrono::steady_clock::now();
    engine::Director::getInstance().getScheduler()->scheduleUpdate([this](float dt) { step(dt); }, this, false);
    if (m_maxWallSeconds > 0 && m_lastWord) m_guard = std::thread([this] { guard(); });
}

void Watchdog::guard() {
    // A bound of 300 s gets 30 s of grace, so the deadline is 330 s; 5 s gets 1 s, 1200 s gets 60
    // s.
    const double grace = std::clamp(m_maxWallSeconds / 10, 1.0, 60.0);
    const auto deadline = m_wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(m_maxWallSeconds + grace));
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate ignores spurious wake-ups and also catches a stop requested before the wait
    // began.
    if (m_stopped.wait_until(lock, deadline, [this] { return m_stopping; })) return;
    engine::log("brakmoor: the run stands still after %.0f s of wall time; ending it", m_maxWallSeconds + grace);
    m_lastWord();
    // _Exit runs no destructors or exit handlers and may leave stdio buffers unwritten, so they
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(m_stallStatus);
}

void Watchdog::step(float dt) {
    if (m_expired) return;
    m_gameSeconds += dt;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
    const bool gameOver = m_gameSeconds >= m_maxGameSeconds;
    if (!gameOver && (m_maxWallSeconds <= 0 || wall < m_maxWallSeconds)) return;
    m_expired = true;
    engine::log("brakmoor: stopped after %.0f s of game time and %.0f s of wall time (bound %s: %.0f s)", m_gameSeconds,
                wall, gameOver ? "game time" : "wall time", gameOver ? m_maxGameSeconds : m_maxWallSeconds);
    m_expire();
}
