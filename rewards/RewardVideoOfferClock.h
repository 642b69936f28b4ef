// The one timer of the reward-video offers: how long no offer has been shown and how long the
// current one has. It advances once a frame however many offer nodes a screen holds, and keeps
// its values in memory, writing them to the user data when an offer starts or ends and when a
// node leaves.
#pragma once

#include <vector>

#include "framework/core/Singlton.h"

class RewardVideoOfferClock : public Singlton<RewardVideoOfferClock> {
public:
    // An offer node on a running screen.
    class Participant {
    public:
        virtual ~Participant() = default;
        // Whether this node would show its offer after `waited` seconds without one.
        virtual bool wantsOffer(float waited) const = 0;
        // Seconds an offer of this node stays; 0 or below means it never comes up.
        virtual float offerDuration() const = 0;
        // After each advance: show, hide or update the progress.
        virtual void onClockAdvanced() = 0;
    };

    static constexpr const char* kWaitedKey = "rwo_timer";
    static constexpr const char* kShownKey = "rwo_duration";
    static constexpr const char* kUpdateKey = "RewardVideoOfferClock";

    ~RewardVideoOfferClock() override;

    void join(Participant* participant);
    // Also writes the timers.
    void leave(Participant* participant);

    float waited() const { return m_waited; }
    float shown() const { return m_shown; }
    // A watched video starts the wait afresh.
    void restart();
    void advance(float dt);

protected:
    void onCreate() override;

private:
    void store();

    std::vector<Participant*> m_participants;
    float m_waited = 0;
    float m_shown = 0;
    bool m_scheduled = false;
};
