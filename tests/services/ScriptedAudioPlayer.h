// An audio player for tests: it remembers every sound it was asked to start, and sounds end
// only when the test finishes them, which runs their finish callbacks like a real player.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/audio/AudioPlayer.h"

namespace services_test {

// A sound stays in the map from play() until it is stopped or finished, and an id that is not
// there counts as ended.
class ScriptedAudioPlayer : public engine::AudioPlayer {
public:
    struct Sound {
        std::string fullPath;
        bool loop = false;
        float volume = 0.f;
        engine::AudioState state = engine::AudioState::PLAYING;
        FinishCallback onFinish;
    };

    // Ids start at 1 and are not used again, so an old id cannot hit a newer sound. The callback
    // is empty until the caller sets it.
    int play(const std::string& fullPath, bool loop, float volume) override {
        ++m_plays;
        const int id = m_nextId++;
        m_sounds[id] = Sound{fullPath, loop, volume, engine::AudioState::PLAYING, nullptr};
        return id;
    }
    // Stopping drops the finish callback without running it, so the caller has to do its own
    // bookkeeping.
    void stop(int id) override { m_sounds.erase(id); }
    void pause(int id) override { setState(id, engine::AudioState::PLAYING, engine::AudioState::PAUSED); }
    void resume(int id) override { setState(id, engine::AudioState::PAUSED, engine::AudioState::PLAYING); }
    void setVolume(int id, float volume) override {
        if (Sound* sound = find(id)) sound->volume = volume;
    }
    void setFinishCallback(int id, FinishCallback callback) override {
        if (Sound* sound = find(id)) sound->onFinish = std::move(callback);
    }
    // An unknown or ended id gives ERROR.
    engine::AudioState getState(int id) const override {
        auto it = m_sounds.find(id);
        return it == m_sounds.end() ? engine::AudioState::ERROR : it->second.state;
    }
    void pauseAll() override {
        // Pausing changes a state and never the map, so it can run inside the loop.
        for (auto& entry : m_sounds) pause(entry.first);
    }
    void resumeAll() override {
        for (auto& entry : m_sounds) resume(entry.first);
    }
    void stopAll() override { m_sounds.clear(); }

    // The sound ends by itself: it is forgotten and its finish callback runs.
    void finish(int id) {
        auto it = m_sounds.find(id);
        if (it == m_sounds.end()) return;
        // The sound is moved out and erased before its callback runs, so the callback finds it
        // gone and may itself start or stop sounds.
        Sound sound = std::move(it->second);
        m_sounds.erase(it);
        if (sound.onFinish) sound.onFinish(id, sound.fullPath);
    }

    bool isActive(int id) const { return m_sounds.count(id) != 0; }
    // Throws for a sound that has ended, which fails the test instead of giving a made-up volume.
    float volumeOf(int id) const { return m_sounds.at(id).volume; }
    const Sound& sound(int id) const { return m_sounds.at(id); }
    // Counts every start and does not go down when sounds end.
    int playCalls() const { return m_plays; }

private:
    Sound* find(int id) {
        auto it = m_sounds.find(id);
        return it == m_sounds.end() ? nullptr : &it->second;
    }
    void setState(int id, engine::AudioState from, engine::AudioState to) {
        Sound* sound = find(id);
        // Only the expected state is changed, so resuming a playing sound or an unknown id does
        // nothing.
        if (sound && sound->state == from) sound->state = to;
    }

    std::map<int, Sound> m_sounds;
    int m_nextId = 1;
    int m_plays = 0;
};

}  // namespace services_test
