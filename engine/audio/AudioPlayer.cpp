/*
 * Keeps the one player in a function-local static, made on first use and never null, so
 * getInstance can dereference it.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/SilentAudioPlayer.h"

namespace engine {

namespace {
std::unique_ptr<AudioPlayer>& installed() {
    static std::unique_ptr<AudioPlayer> player = std::make_unique<SilentAudioPlayer>();
    return player;
}
}  // namespace

AudioPlayer& AudioPlayer::getInstance() { return *installed(); }

void AudioPlayer::setInstance(std::unique_ptr<AudioPlayer> player) {
    // The former player is destroyed here, so references taken from getInstance earlier end with
    // it.
    installed() = player ? std::move(player) : std::make_unique<SilentAudioPlayer>();
}

}  // namespace engine
