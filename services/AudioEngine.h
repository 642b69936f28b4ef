// The game's sound service: one music track and any number of effects over the engine's audio
// player, with the settings' switches and a limit on copies of one effect file sounding together.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioPlayer.h"
#include "framework/core/Singlton.h"
#include "framework/core/SoundControl.h"
#include "framework/events/SoundEffectPlayer.h"

// Every name it is given is expanded through the macro table first, so callers pass sound
// identifiers such as "##sound_button##". On creation it installs itself as the framework's
// effect player, through which menu-item clicks, sound events and units play, and as its sound
// control, through which the battle screen starts music, pauses effects and flips the switches.
class AudioEngine : public Singlton<AudioEngine>, public SoundEffectPlayer, public SoundControl {
public:
    static constexpr int kInvalidId = engine::AudioPlayer::INVALID_AUDIO_ID;
    static constexpr int kDefaultLimit = 32;
    static constexpr float kDefaultVolume = 0.8f;

    // Where the application keeps the settings: readers and writers of the stored switches and
    // volumes. Without a reader the value this service was last given is used.
    static inline std::function<bool()> callback_isSoundEnabled;
    static inline std::function<bool()> callback_isMusicEnabled;
    static inline std::function<void(bool)> callback_setSoundEnabled;
    static inline std::function<void(bool)> callback_setMusicEnabled;
    static inline std::function<float()> callback_getSoundVolume;
    static inline std::function<float()> callback_getMusicVolume;
    static inline std::function<void(float)> callback_setSoundVolume;
    static inline std::function<void(float)> callback_setMusicVolume;

    ~AudioEngine() override;

    // The switches store the flag, pass it to the writer hook and re-apply the volume, so a
    // switched-off sound keeps playing at volume 0.
    void soundEnabled(bool enabled) override;
    void musicEnabled(bool enabled) override;
    bool isSoundEnabled() const override;
    bool isMusicEnabled() const override;

    // Every playing effect (or the track) gets the volume, or 0 while its switch is off.
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    float getSoundVolume() const;
    float getMusicVolume() const;

    // Starts the track unless it is the one last requested (an ended track is not restarted
    // either). A missing file leaves the previous track playing.
    void playMusic(const std::string& name, bool loop = true) override;
    void stopMusic();
    // For going to the background and back; the effects are paused separately.
    void pauseMusic();
    void resumeMusic();

    // The id of the started effect, or kInvalidId when the file is missing or at its limit.
    int playEffect(const std::string& name, bool loop, float volumeFactor) override;
    int playEffect2(const std::string& name) { return playEffect(name, false, 1.f); }
    // The file exists and fewer copies of it play than its limit.
    bool isCanPlay(const std::string& fullPath);
    int getLimitOnOneSound(const std::string& fullPath) const;
    // Copies of the file started and neither finished nor stopped.
    int getPlayCount(const std::string& fullPath) const;

    void stopEffect(int id) override;
    void stopAllEffects();
    void pauseEffect(int id);
    void resumeEffect(int id);
    // Nested pause of every effect; the music is left as it is. Effects sound again once every
    // pause has been matched by a resume.
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    int getPauseDepth() const { return m_pauseDepth; }

    // Reads the per-file limits from "ini/sounds.xml" (done on creation).
    void loadSoundsProperties();

    const std::string& getCurrentMusic() const { return m_currentMusic; }
    int getMusicId() const { return m_musicId; }
    bool isEffectPlaying(int id) const { return m_effects.count(id) != 0; }

protected:
    void onCreate() override;

private:
    struct Effect {
        std::string fullPath;
        float volumeFactor = 1.f;
    };

    static engine::AudioPlayer& player() { return engine::AudioPlayer::getInstance(); }
    float effectVolume() const;
    float musicVolume() const;
    // The full path of an expanded sound name, empty when there is no such file. Effects play
    // many times a second in battle and a lookup walks the file system, so each name is looked
    // up once while the resource roots and search paths stay as they are; a missing file is
    // logged at that one lookup.
    const std::string& resolvedPath(const std::string& name);
    // Drops a finished or stopped effect from the tables: its id and one copy of its file.
    void forgetEffect(int id);

    bool m_soundEnabled = true;
    bool m_musicEnabled = true;
    float m_soundVolume = kDefaultVolume;
    float m_musicVolume = kDefaultVolume;
    std::string m_currentMusic;
    int m_musicId = kInvalidId;
    std::map<int, Effect> m_effects;
    std::map<std::string, int> m_playCounts;
    std::map<std::string, bool> m_fileExists;
    std::unordered_map<std::string, std::string> m_resolvedPaths;
    uint64_t m_resolvedGeneration = 0;
    std::map<std::string, int> m_limits;
    int m_pauseDepth = 0;
};
