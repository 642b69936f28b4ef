// The desktop sound backend over SDL_mixer: every sound (music and effects alike) plays on
// a mixer channel from a decoded, cached chunk (WAV, OGG, MP3). Without a sound device it
// opens SDL's dummy driver and keeps working silently.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioPlayer.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioPlayer : public AudioPlayer {
public:
    // Channels mixed at once; a play beyond them answers the invalid id.
    static constexpr int CHANNELS = 32;

    // Opens the mixer; null (logged) when even the dummy driver cannot start.
    static std::unique_ptr<SdlAudioPlayer> create();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    int play(const std::string& fullPath, bool loop = false, float volume = 1.f) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void setFinishCallback(int id, FinishCallback callback) override;
    AudioState getState(int id) const override;
    // Pauses what plays; resumeAll resumes exactly those, leaving sounds paused one by one paused.
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    // The SDL audio driver in use ("dummy" without a device).
    const std::string& getDriverName() const { return m_driver; }
    // Drops decoded sounds that nothing plays.
    void clearCache();

private:
    struct Sound {
        int channel;
        std::string fullPath;
        FinishCallback onFinish;
        bool paused = false;
        bool pausedByAll = false;
    };
    SdlAudioPlayer() = default;
    bool open();
    Mix_Chunk* chunkFor(const std::string& fullPath);
    // The channel of a known sound, or -1.
    int channelOf(int id) const;
    // Forgets the sound and returns its channel (-1 when unknown).
    int forget(int id);
    // From the mixer's thread when a channel stops for any reason.
    static void onChannelFinished(int channel);
    void channelFinished(int channel);

    mutable std::mutex m_mutex;  // guards the sound tables, never held across mixer calls
    std::unordered_map<int, Sound> m_sounds;
    std::map<int, int> m_idOfChannel;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    int m_nextId = 0;
    std::string m_driver;
    bool m_subsystemStarted = false;

    static inline SdlAudioPlayer* s_instance = nullptr;
};

}  // namespace engine
