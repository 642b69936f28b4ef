// Drives time: per-frame updates, keyed callbacks on any target, one-shots, a time scale
// that scales everything, pausing per target, and functions queued for the main thread.
#pragma once

#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <deque>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` seconds (0 = every step) after `delay`, `repeat` more
    // times after the first call. Rescheduling an existing key replaces its timing.
    // `paused` applies when the target is new to the scheduler.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    // A single call after `delay`; a delay of 0 fires at the next step, never at once.
    void scheduleOnce(SchedulerFunc callback, void* target, float delay, const std::string& key, bool paused = false) {
        schedule(std::move(callback), target, 0, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target, called in order of registration.
    void scheduleUpdate(SchedulerFunc update, void* target, bool paused);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe; drained at the end of the next step on the main thread.
    void performFunctionInMainThread(std::function<void()> function);

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // One step: dt is multiplied by the time scale, then system updates (the action
    // manager), node updates, keyed callbacks and queued main-thread functions run.
    void update(float dt);

    // Runs before every other update each step, unaffected by pausing; used by the action manager.
    void setSystemUpdate(SchedulerFunc update) { m_systemUpdate = std::move(update); }

    // Drops every callback and queued function (used when the director resets).
    void removeAll();

private:
    struct Timer {
        void* target;
        std::string key;  // empty for per-frame updates
        SchedulerFunc callback;
        float interval = 0;
        float delay = 0;
        unsigned repeat = 0;
        float elapsed = 0;
        bool delayDone = false;
        unsigned timesFired = 0;
        bool alive = true;
    };
    struct TargetState {
        bool paused = false;
        unsigned timers = 0;
    };

    Timer* findTimer(const void* target, const std::string& key, bool update);
    const Timer* findTimer(const void* target, const std::string& key, bool update) const;
    void registerTarget(void* target, bool paused);
    void killTimer(Timer& timer);
    void runTimers(std::deque<Timer>& timers, float dt, bool perFrame);
    // Erases killed timers, but never while a step is running over them.
    void compactIfIdle();
    void drainMainThreadQueue();

    // Deques keep references stable while callbacks schedule more during a step.
    std::deque<Timer> m_updates;
    std::deque<Timer> m_timers;
    std::unordered_map<const void*, TargetState> m_targets;
    SchedulerFunc m_systemUpdate;
    float m_timeScale = 1;
    int m_stepDepth = 0;
    bool m_needsCompact = false;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_mainThreadQueue;
};

}  // namespace engine
