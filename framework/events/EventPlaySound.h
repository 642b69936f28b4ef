// An event that plays a sound effect, after an optional delay, and stops a looped one after its duration.
// Every pending play or stop holds a reference on the event through its scheduled callback, so a
// callback the scheduler drops unrun (a reset, a replaced key) cannot leak the event.
#pragma once

#include <string>

#include "framework/events/EventBase.h"

class EventPlaySound : public EventBase {
public:
    static IntrusivePtr<EventPlaySound> create() { return make_intrusive<EventPlaySound>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    bool init() { return true; }

    // Plays at once, or once after the predelay; a second call while one is pending does nothing.
    void execute(NodeExt* context) override;
    // "sound", "looped", "predelay", "duration", "panoram"; any other name is ignored.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

    // The scheduler keys: the prefix followed by the event's address in decimal.
    std::string playKey() const;
    std::string stopKey() const;
    int getSoundId() const { return m_soundId; }

private:
    void play();
    void stop(int id);

    std::string m_sound;
    int m_soundId = -1;
    bool m_looped = false;
    float m_predelay = 0;
    float m_duration = 0;
    float m_panoram = 0;
    // Looped copies started so far; each one has its own stop key.
    unsigned m_loopedCopies = 0;
};
