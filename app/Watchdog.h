// Ends an unattended run that goes on too long: after a bound of game time (the director's
// time-scaled steps, so a battle that can never be decided still stops) and, for a run that
// draws, after as many seconds of wall time (drawing can stall while the game clock does not).
#pragma once

#include <chrono>
#include <functional>

class Watchdog {
public:
    // `expire` runs once, on the frame a bound is passed. A wall bound of 0 leaves wall time free.
    Watchdog(double maxGameSeconds, double maxWallSeconds, std::function<void()> expire);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Watches every director step from now on.
    void start();
    void step(float dt);
    bool hasExpired() const { return m_expired; }

private:
    double m_maxGameSeconds;
    double m_maxWallSeconds;
    std::function<void()> m_expire;
    double m_gameSeconds = 0;
    std::chrono::steady_clock::time_point m_wallStart;
    bool m_started = false;
    bool m_expired = false;
};
