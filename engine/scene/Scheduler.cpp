/*
 * Keeps two deques of timers, one for per-frame updates and one for keyed callbacks, plus a shared
 * record per target with its pause flag and count of live timers. Each update() runs the system
 * update, then both deques, then the functions queued for the main thread. Cancelling only marks a
 * timer dead; compactIfIdle() erases dead ones once no step is running, so callbacks may schedule
 * and cancel freely.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::registerTarget(void* target, bool paused) {
    auto [it, inserted] = m_targets.try_emplace(target);
    // The pause flag is taken from the caller only for a new target; a known one keeps its current
    // state.
    if (inserted) it->second.paused = paused;
    ++it->second.timers;
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key, bool update) {
    auto& timers = update ? m_updates : m_timers;
    for (Timer& timer : timers)
        if (timer.alive && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key, bool update) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key, update);
}

// Counts each timer out of its target once, since a second kill returns early. When the count
// reaches zero the target's record goes, and its pause flag with it.
void Scheduler::killTimer(Timer& timer) {
    if (!timer.alive) return;
    timer.alive = false;
    m_needsCompact = true;
    auto it = m_targets.find(timer.target);
    if (it != m_targets.end() && --it->second.timers == 0) m_targets.erase(it);
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // A replaced timer is killed rather than edited: its callback may be the one running now.
    if (Timer* existing = findTimer(target, key, false)) killTimer(*existing);
    registerTarget(target, paused);
    Timer timer{target, key, std::move(callback)};
    timer.interval = std::max(0.f, interval);
    timer.delay = std::max(0.f, delay);
    timer.repeat = repeat;
    // Without a delay the first call waits a full interval. With delay 0.5 and interval 1 the
    // calls come at about 0.5, 1.5 and 2.5 seconds.
    timer.delayDone = timer.delay == 0;
    m_timers.push_back(std::move(timer));
    compactIfIdle();
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key, false)) killTimer(*timer);
    compactIfIdle();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(SchedulerFunc update, void* target, bool paused) {
    if (findTimer(target, std::string(), true)) return;
    registerTarget(target, paused);
    m_updates.push_back(Timer{target, std::string(), std::move(update)});
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Timer* timer = findTimer(target, std::string(), true)) killTimer(*timer);
    compactIfIdle();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!m_targets.count(target)) return;
    for (auto* timers : {&m_updates, &m_timers})
        for (Timer& timer : *timers)
            if (timer.target == target) killTimer(timer);
    compactIfIdle();
}

void Scheduler::pauseTarget(void* target) {
    auto it = m_targets.find(target);
    // A target with no live timers has no record, so pausing it has no effect and is not
    // remembered.
    if (it != m_targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_mainThreadQueue.push_back(std::move(function));
}

void Scheduler::runTimers(std::deque<Timer>& timers, float dt, bool perFrame) {
    // Timers added by callbacks during this step wait for the next one.
    const size_t count = timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = timers[i];
        // A paused timer gathers no time, so after resuming it continues from the elapsed time it
        // had.
        if (!timer.alive || isTargetPaused(timer.target)) continue;
        if (perFrame) {
            timer.callback(dt);
            continue;
        }
        timer.elapsed += dt;
        const float due = timer.delayDone ? timer.interval : timer.delay;
        if (timer.elapsed < due) continue;
        const float elapsed = timer.elapsed;
        // Overshoot is dropped, not carried over: with interval 0.1 and steps of 0.06 the timer
        // fires every 0.12 seconds and passes 0.12 to the callback.
        timer.elapsed = 0;
        timer.delayDone = true;
        // The first call is not a repeat: with repeat 2, timesFired is 0, 1 and 2 at the test, so
        // the third call is the last.
        const bool last = timer.repeat != REPEAT_FOREVER && timer.timesFired++ >= timer.repeat;
        // Killed before the call, so the callback can schedule the same key again without its new
        // timer being cancelled afterwards.
        if (last) killTimer(timer);
        timer.callback(elapsed);
    }
}

void Scheduler::compactIfIdle() {
    if (m_stepDepth > 0 || !m_needsCompact) return;
    for (auto* timers : {&m_updates, &m_timers})
        timers->erase(std::remove_if(timers->begin(), timers->end(), [](const Timer& t) { return !t.alive; }),
                      timers->end());
    m_needsCompact = false;
}

void Scheduler::drainMainThreadQueue() {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Taken out under the lock but run outside it, so a queued function may queue another
        // without deadlock; that one waits for the next drain.
        queued.swap(m_mainThreadQueue);
    }
    for (auto& function : queued) function();
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    // A depth rather than a flag, so a nested update() does not erase timers the outer one is
    // still walking.
    ++m_stepDepth;
    if (m_systemUpdate) m_systemUpdate(dt);
    runTimers(m_updates, dt, true);
    runTimers(m_timers, dt, false);
    --m_stepDepth;
    compactIfIdle();
    drainMainThreadQueue();
}

void Scheduler::removeAll() {
    for (auto* timers : {&m_updates, &m_timers})
        for (Timer& timer : *timers) killTimer(timer);
    m_targets.clear();
    // During a step the killed timers stay in place, because one of their callbacks may be
    // running; update() erases them at its end.
    if (m_stepDepth == 0) {
        m_updates.clear();
        m_timers.clear();
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_mainThreadQueue.clear();
}

}  // namespace engine
