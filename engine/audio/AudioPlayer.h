// The interface of the sound backend: plays files by full path and controls each sound by
// id. The process-wide instance is silent until the desktop backend installs a real one.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

class AudioPlayer {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    // Called on the main thread when a sound ends by itself (not when it is stopped).
    using FinishCallback = std::function<void(int id, const std::string& fullPath)>;

    virtual ~AudioPlayer() = default;

    // The id of the started sound, or INVALID_AUDIO_ID when it cannot start. Volume 0..1.
    virtual int play(const std::string& fullPath, bool loop = false, float volume = 1.f) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void setFinishCallback(int id, FinishCallback callback) = 0;
    // ERROR for an id that is not playing or paused.
    virtual AudioState getState(int id) const = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;

    // The installed player; a silent one until `setInstance` is called.
    static AudioPlayer& getInstance();
    // Replaces the installed player; null puts the silent one back.
    static void setInstance(std::unique_ptr<AudioPlayer> player);
};

}  // namespace engine
