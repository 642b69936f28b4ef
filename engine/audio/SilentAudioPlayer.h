// The audio player for runs without sound: nothing starts, so every play answers the invalid id.
#pragma once

#include "engine/audio/AudioPlayer.h"

namespace engine {

class SilentAudioPlayer : public AudioPlayer {
public:
    int play(const std::string&, bool, float) override { return INVALID_AUDIO_ID; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setFinishCallback(int, FinishCallback) override {}
    AudioState getState(int) const override { return AudioState::ERROR; }
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}
};

}  // namespace engine
