/*
 * Keeps two times shared by its participants: how long they have waited for a video offer and how
 * long the present offer has been shown. While a participant is joined, the scheduler calls
 * advance(), which adds the frame's time to one of the two and then tells the participants. Both
 * times are kept in UserData and read back in onCreate().
 */
#include "rewards/RewardVideoOfferClock.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "storage/UserData.h"

RewardVideoOfferClock::~RewardVideoOfferClock() {
    if (engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler()) scheduler->unschedule(kUpdateKey, this);
}

void RewardVideoOfferClock::onCreate() {
    m_waited = std::max(UserData::shared().get<float>(kWaitedKey, 0), 0.f);
    m_shown = std::max(UserData::shared().get<float>(kShownKey, 0), 0.f);
}

void RewardVideoOfferClock::join(Participant* participant) {
    // Joining twice adds nothing.
    if (std::find(m_participants.begin(), m_participants.end(), participant) == m_participants.end())
        m_participants.push_back(participant);
    if (m_scheduled) return;
    m_scheduled = true;
    engine::Director::getInstance().getScheduler()->schedule([this](float dt) { advance(dt); }, this, 0, false, kUpdateKey);
}

void RewardVideoOfferClock::leave(Participant* participant) {
    m_participants.erase(std::remove(m_participants.begin(), m_participants.end(), participant), m_participants.end());
    store();
    if (!m_participants.empty() || !m_scheduled) return;
    m_scheduled = false;
    engine::Director::getInstance().getScheduler()->unschedule(kUpdateKey, this);
}

void RewardVideoOfferClock::restart() {
    m_waited = 0;
    m_shown = 0;
    store();
}

void RewardVideoOfferClock::advance(float dt) {
    // The first participant in joining order that wants an offer decides how long it lasts; one
    // with a duration of 0 or less is passed over.
    auto offering = std::find_if(m_participants.begin(), m_participants.end(),
                                 [this](const Participant* node) { return node->offerDuration() > 0 && node->wantsOffer(m_waited); });
    if (offering == m_participants.end()) {
        m_waited += dt;
    } else {
        // A shown time of 0 marks the offer's first frame. The times are saved then and at the
        // end, not at each frame between.
        const bool starting = m_shown == 0;
        m_shown += dt;
        if (m_shown >= (*offering)->offerDuration()) {
            // The offer has had its time: the wait starts again, which hides it next frame.
            m_waited = 0;
            m_shown = 0;
            store();
        } else if (starting) {
            store();
        }
    }
    // A copy is walked because a participant may join or leave inside the call, which would upset
    // a loop over the list itself.
    const std::vector<Participant*> participants = m_participants;
    for (Participant* node : participants) node->onClockAdvanced();
}

void RewardVideoOfferClock::store() {
    UserData& data = UserData::shared();
    data.write(kWaitedKey, m_waited);
    data.write(kShownKey, m_shown);
    data.save();
}
