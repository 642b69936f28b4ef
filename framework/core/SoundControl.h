// The seam through which screens start the music, pause every effect and flip the settings'
// sound and music switches; the game's sound service implements it.
#pragma once

#include <string>

class SoundControl {
public:
    virtual ~SoundControl() = default;
    // `name` may hold macros. The track last requested is not started again.
    virtual void playMusic(const std::string& name, bool loop) = 0;
    // Nested: effects sound again once every pause has been matched by a resume. The music is
    // left as it is.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // A switched-off sound or track keeps playing at volume 0.
    virtual void soundEnabled(bool enabled) = 0;
    virtual void musicEnabled(bool enabled) = 0;
    virtual bool isSoundEnabled() const = 0;
    virtual bool isMusicEnabled() const = 0;
};

// Installs the control screens use (not owned); null removes it, and then no music plays and
// both switches read as on.
void setSoundControl(SoundControl* control);
SoundControl* soundControl();
