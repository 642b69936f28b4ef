// Ends an unattended run that goes on too long: after a bound of game time (the director's
// time-scaled steps, so a battle that can never be decided still stops) and, for a run that
// draws, after as many seconds of wall time (drawing can stall while the game clock does not).
// A frame that never returns gives the steps no chance to look: for that, a guard thread ends
// the process itself once the wall bound and a grace have passed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Watchdog {
public:
    // `expire` runs once, on the frame a bound is passed. A wall bound of 0 leaves wall time free.
    Watchdog(double maxGameSeconds, double maxWallSeconds, std::function<void()> expire);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // With a wall bound: if the run has not ended by the bound plus a grace (a tenth of the
    // bound, from 1 to 60 s), `lastWord` runs on the guard thread and the process exits with
    // `status`. Call before start().
    void guardAgainstStalls(std::function<void()> lastWord, int status);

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

    void guard();

    std::function<void()> m_lastWord;
    int m_stallStatus = 0;
    std::thread m_guard;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
};
