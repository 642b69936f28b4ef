/*
 * Plays a sound effect now or through a scheduled callback, and gives each looped copy a scheduled
 * stop. The scheduler keys contain the event's address, so events alive at the same time do not
 * share them. The callbacks hold the event, which keeps that address from being reused while one
 * is pending.
 */
#include "framework/events/EventPlaySound.h"

#include <cstdint>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"

namespace {

std::string keyOf(const char* prefix, const void* event) {
    return prefix + std::to_string(reinterpret_cast<uintptr_t>(event));
}

engine::Scheduler& scheduler() { return *engine::Director::getInstance().getScheduler(); }

}  // namespace

std::string EventPlaySound::playKey() const { return keyOf("EventPlaySound::play", this); }

std::string EventPlaySound::stopKey() const { return keyOf("EventPlaySound::stop", this); }

void EventPlaySound::execute(NodeExt* /*context*/) {
    // The guard against a second pending play applies only with a positive predelay; otherwise
    // every call starts another copy.
    if (m_predelay <= 0) {
        play();
        return;
    }
    const std::string key = playKey();
    if (scheduler().isScheduled(key, this)) return;
    IntrusivePtr<EventPlaySound> self(this);
    scheduler().scheduleOnce([self](float) { self->play(); }, this, m_predelay, key);
}

void EventPlaySound::play() {
    SoundEffectPlayer* player = soundEffectPlayer();
    // Without a player the id is kNoSound, and the stop scheduled for a looped sound then does
    // nothing.
    m_soundId = player ? player->playEffect(m_sound, m_looped, 1.0f) : SoundEffectPlayer::kNoSound;
    if (!m_looped) return;
    // The first copy's stop runs under the plain stop key; later copies add their number, so
    // that a copy started while another is looping gets its own stop instead of none.
    std::string key = stopKey();
    // The counter is tested before it is raised: the first copy sees 0 and keeps the plain key,
    // the second sees 1 and gets ":2".
    if (m_loopedCopies++ > 0) key += ":" + std::to_string(m_loopedCopies);
    IntrusivePtr<EventPlaySound> self(this);
    // The id is captured because a later copy overwrites m_soundId, and this stop must end its own
    // copy.
    const int id = m_soundId;
    scheduler().scheduleOnce([self, id](float) { self->stop(id); }, this, m_duration, key);
}

void EventPlaySound::stop(int id) {
    if (id == SoundEffectPlayer::kNoSound) return;
    if (SoundEffectPlayer* player = soundEffectPlayer()) player->stopEffect(id);
}

void EventPlaySound::setParam(const std::string& name, const std::string& value) {
    if (name == "sound") {
        // Macros are expanded first so that the path check sees the final path; a refused path
        // leaves the sound name empty.
        m_sound = xmlLoader::macros::parse(value);
        if (!isSafeDataPath(m_sound)) m_sound.clear();
    } else if (name == "looped") {
        m_looped = strToBool(value);
    } else if (name == "predelay") {
        m_predelay = strToFloat(value);
    } else if (name == "duration") {
        m_duration = strToFloat(value);
    } else if (name == "panoram") {
        m_panoram = strToFloat(value);
    }
}

std::string EventPlaySound::getParam(const std::string& name) {
    if (name == "sound") return m_sound;
    if (name == "looped") return boolToStr(m_looped);
    if (name == "predelay") return floatToStr(m_predelay);
    if (name == "duration") return floatToStr(m_duration);
    if (name == "panoram") return floatToStr(m_panoram);
    return "";
}
