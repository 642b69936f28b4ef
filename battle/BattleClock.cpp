/*
 * Turns frame time into whole battle steps and runs what is due in them. The owner asks stepsFor()
 * how many steps a frame holds, then for each calls startStep(), updates the board and calls
 * endStep(). Steppers sit in two lists by phase, and delayed calls run last. Since callbacks may
 * add or remove entries, a shared flag puts off erasing while a list is being walked.
 */
#include "battle/BattleClock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStepsPerSecond = 60;

}  // namespace

int BattleClock::stepsFor(float seconds) {
    // Written this way round so that NaN gives no steps either, as zero and negative time do.
    if (!(seconds > 0)) return 0;
    // At 0.025 s this adds 150 ticks: one step is due and 50 ticks stay for the next call.
    m_ticks += std::lround(static_cast<double>(seconds) * kStepsPerSecond * kTicksPerStep);
    const long steps = m_ticks / kTicksPerStep;
    m_ticks %= kTicksPerStep;
    return static_cast<int>(steps);
}

void BattleClock::add(Key key, Stepper stepper, Phase phase) {
    remove(key);
    steppers(phase).push_back({key, std::move(stepper)});
}

void BattleClock::remove(Key key) {
    for (std::vector<Entry>* list : {&m_before, &m_after}) {
        const auto it = std::find_if(list->begin(), list->end(),
                                     [key](const Entry& entry) { return entry.key == key && entry.stepper; });
        if (it == list->end()) continue;
        if (m_stepping) {
            // Erasing here would shift the entries run() is walking by index; an emptied one
            // counts as absent for has() and add().
            it->stepper = nullptr;
        } else {
            list->erase(it);
        }
    }
}

bool BattleClock::has(Key key) const {
    const auto held = [key](const Entry& entry) { return entry.key == key && entry.stepper; };
    return std::any_of(m_before.begin(), m_before.end(), held) || std::any_of(m_after.begin(), m_after.end(), held);
}

void BattleClock::runAfter(float seconds, std::function<void()> call) {
    m_delayed.push_back({seconds, 0, false, std::move(call)});
}

void BattleClock::startStep() {
    ++m_steps;
    run(m_before);
}

void BattleClock::endStep() {
    run(m_after);
    runDelayed();
}

void BattleClock::run(std::vector<Entry>& steppers) {
    m_stepping = true;
    // Fixed before the loop, so entries added by a stepper wait for the next step.
    const size_t count = steppers.size();
    for (size_t i = 0; i < count && i < steppers.size(); ++i) {
        // A copy: the stepper may remove itself, or add others, while it runs.
        const Stepper stepper = steppers[i].stepper;
        if (stepper) stepper(kStep);
    }
    m_stepping = false;
    // Both lists are swept, as a stepper of one phase may remove one of the other.
    for (std::vector<Entry>* list : {&m_before, &m_after}) {
        std::erase_if(*list, [](const Entry& entry) { return !entry.stepper; });
    }
}

void BattleClock::runDelayed() {
    if (m_delayed.empty()) return;
    std::vector<std::function<void()>> due;
    // In place, in request order: the first step after a request only starts its count.
    std::erase_if(m_delayed, [&due](Delayed& delayed) {
        if (delayed.started) {
            delayed.elapsed += kStep;
        } else {
            delayed.started = true;
        }
        // A delay of 0.02 s passes at the third step: elapsed is 0, then 0.0167, then 0.0333.
        if (delayed.elapsed < delayed.delay) return false;
        due.push_back(std::move(delayed.call));
        return true;
    });
    // Calls asked for by these calls start counting with the next step.
    for (const auto& call : due) call();
}

void BattleClock::clear() {
    m_steps = 0;
    m_ticks = 0;
    m_delayed.clear();
    for (std::vector<Entry>* list : {&m_before, &m_after}) {
        if (m_stepping) {
            for (Entry& entry : *list) entry.stepper = nullptr;
        } else {
            list->clear();
        }
    }
}
