// The seam through which declarative events play sound effects; the game's sound service implements it.
#pragma once

#include <string>

class SoundEffectPlayer {
public:
    static constexpr int kNoSound = -1;

    virtual ~SoundEffectPlayer() = default;
    // The id of the started effect, kNoSound when it cannot play. `sound` may hold macros.
    virtual int playEffect(const std::string& sound, bool looped, float volume) = 0;
    virtual void stopEffect(int id) = 0;
};

// Installs the player events use (not owned); null removes it, and effects then do not play.
void setSoundEffectPlayer(SoundEffectPlayer* player);
SoundEffectPlayer* soundEffectPlayer();
