// The battle's own time: whole steps of 1/60 s however the frames fall, and the timers that run on them.
//
// A frame hands the battle its game time (longer at a faster speed); the clock turns it into whole
// steps and keeps the rest for the next frame, so that a battle played at any speed goes through
// the same steps. Frame time is counted in ticks of 1/100 step: frame lengths are floats, and a
// 1/60 s frame (100 ticks) or a 2.5x one (250 ticks) must add up exactly.
//
// A step is startStep(), the board's update, endStep(). Timers that stood before or after the
// board's update within a frame keep that place within the step, so at the normal speed, one step
// a frame, everything happens in the order it did when each ran on the frames.
#pragma once

#include <functional>
#include <vector>

class BattleClock {
public:
    static constexpr float kStep = 1.0f / 60;
    static constexpr long kTicksPerStep = 100;

    using Key = const void*;
    // Told the step's length.
    using Stepper = std::function<void(float)>;
    enum class Phase { kBeforeUpdate, kAfterUpdate };

    // The whole steps due after `seconds` more of game time; the rest waits for the next call.
    int stepsFor(float seconds);
    // Steps done since the battle began.
    long getSteps() const { return m_steps; }

    // Runs in every step before or after the board's update, in the order added (one stepper per
    // key; a second one under the same key replaces it). One added while its phase runs starts
    // with the next step; one added during the update still runs after it.
    void add(Key key, Stepper stepper, Phase phase = Phase::kAfterUpdate);
    void remove(Key key);
    bool has(Key key) const;
    // Runs once `seconds` have passed, at the end of a step. As with an engine action, the first
    // step after the request only starts the count, so a delay of d runs at the end of the step
    // that reaches d past that one.
    void runAfter(float seconds, std::function<void()> call);

    // A step begins: counts it and runs the steppers before the update.
    void startStep();
    // The update is done: the steppers after it, then the delayed calls that are due.
    void endStep();
    // Back to no steps, no steppers and no delayed calls.
    void clear();

private:
    struct Entry {
        Key key;
        Stepper stepper;
    };
    struct Delayed {
        float delay;
        float elapsed = 0;
        bool started = false;
        std::function<void()> call;
    };

    std::vector<Entry>& steppers(Phase phase) { return phase == Phase::kBeforeUpdate ? m_before : m_after; }
    void run(std::vector<Entry>& steppers);
    void runDelayed();

    long m_steps = 0;
    long m_ticks = 0;
    std::vector<Entry> m_before;
    std::vector<Entry> m_after;
    std::vector<Delayed> m_delayed;
    // While steppers run, removed ones are only marked, and swept once the phase is over.
    bool m_stepping = false;
};
