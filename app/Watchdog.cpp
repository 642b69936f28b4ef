#include "app/Watchdog.h"

#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

Watchdog::Watchdog(double maxGameSeconds, double maxWallSeconds, std::function<void()> expire)
    : m_maxGameSeconds(maxGameSeconds), m_maxWallSeconds(maxWallSeconds), m_expire(std::move(expire)) {}

Watchdog::~Watchdog() {
    if (m_started) engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
}

void Watchdog::start() {
    m_started = true;
    m_wallStart = std::chrono::steady_clock::now();
    engine::Director::getInstance().getScheduler()->scheduleUpdate([this](float dt) { step(dt); }, this, false);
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
