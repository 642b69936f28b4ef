/*
 * Ties together a cache of decoded chunks by path, the live sounds by id and the id that owns each
 * mixer channel. play finds or loads the chunk, enters the sound in the tables and then starts its
 * channel; later calls turn the id back into that channel. A sound leaves the tables through
 * forget when it is stopped, or through channelFinished when its channel ends, and only the second
 * way reports a finish. The mixer may report from its own thread, so the sound tables are locked
 * and finish callbacks go through the scheduler.
 */
#include "engine/audio/SdlAudioPlayer.h"

#include <SDL2/SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

constexpr int FREQUENCY = 44100;
// At 44100 Hz a buffer of 1024 samples lasts about 23 ms, which bounds how finely sounds can
// start.
constexpr int CHUNK_SAMPLES = 1024;

// The 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90 rather
// than 89.
int mixerVolume(float volume) { return int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

// Starts SDL's audio and the mixer with the driver SDL picks, or with the named one.
bool openMixer(const char* driver) {
    // SDL reads the variable while starting audio, so it must be set before SDL_InitSubSystem; the
    // 1 overwrites an existing value.
    if (driver) SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, CHUNK_SAMPLES) == 0) return true;
    // Undoes the successful start above, so that a second attempt can start audio afresh with
    // another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::create() {
    // The constructor is private, so make_unique cannot be used. If open fails, m_subsystemStarted
    // is still false and the destructor leaves the mixer alone, even when another player owns it.
    std::unique_ptr<SdlAudioPlayer> player(new SdlAudioPlayer());
    if (!player->open()) return nullptr;
    return player;
}

bool SdlAudioPlayer::open() {
    // The mixer's finish hook is a plain function without user data and finds its player through
    // s_instance, so only one player can be open at a time.
    if (s_instance) {
        log("SdlAudioPlayer: another player already owns the mixer");
        return false;
    }
    if (!openMixer(nullptr)) {
        log("SdlAudioPlayer: no sound device (%s); playing silently", SDL_GetError());
        if (!openMixer("dummy")) {
            log("SdlAudioPlayer: cannot start the silent driver either: %s", SDL_GetError());
            return false;
        }
    }
    m_subsystemStarted = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    // Decoders load on first use when they are missing here; WAV needs none.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(CHANNELS);
    // Set before the hook is registered, as onChannelFinished looks the player up here.
    s_instance = this;
    Mix_ChannelFinished(&SdlAudioPlayer::onChannelFinished);
    return true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!m_subsystemStarted) return;
    // The hook goes first, so halting reports nothing to a player being destroyed. The channels
    // are halted before the chunks are freed, because they play from that memory.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    s_instance = nullptr;
    for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioPlayer::chunkFor(const std::string& fullPath) {
    auto found = m_chunks.find(fullPath);
    if (found != m_chunks.end()) return found->second;
    // The file is opened and closed here: the mixer's own opening keeps the file's reader
    // when it cannot decode it.
    SDL_RWops* file = std::filesystem::is_regular_file(fullPath) ? SDL_RWFromFile(fullPath.c_str(), "rb") : nullptr;
    if (!file) {
        log("SdlAudioPlayer: cannot open sound '%s'", fullPath.c_str());
        return nullptr;
    }
    // The 0 leaves the file open, so the close below is needed whether decoding worked or not.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        log("SdlAudioPlayer: cannot load sound '%s': %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    // Only successful loads are cached; a path that failed is tried again at the next play.
    // m_chunks is used without the mutex, which is possible because channelFinished never touches
    // it.
    m_chunks.emplace(fullPath, chunk);
    return chunk;
}

int SdlAudioPlayer::play(const std::string& fullPath, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return INVALID_AUDIO_ID;
    // The sound is in the tables before its channel starts, so even a sound that ends at
    // once is reported.
    int channel = Mix_GroupAvailable(-1);
    // A paused sound still occupies its channel and counts towards the limit.
    if (channel < 0) {
        log("SdlAudioPlayer: all %d channels busy; '%s' not played", CHANNELS, fullPath.c_str());
        return INVALID_AUDIO_ID;
    }
    // The volume belongs to the channel and outlasts the sound, so it is set for every play or the
    // previous sound's volume would carry over.
    Mix_Volume(channel, mixerVolume(volume));
    int id = 0;
    {
        // The lock ends before the mixer is called: the mixer's finish hook takes the same mutex,
        // so holding it across mixer calls could deadlock.
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        m_sounds[id] = Sound{channel, fullPath, nullptr};
        m_idOfChannel[channel] = id;
    }
    // -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("SdlAudioPlayer: cannot play '%s': %s", fullPath.c_str(), Mix_GetError());
        forget(id);
        return INVALID_AUDIO_ID;
    }
    return id;
}

int SdlAudioPlayer::channelOf(int id) const {
    std::lock_guard lock(m_mutex);
    auto found = m_sounds.find(id);
    return found == m_sounds.end() ? -1 : found->second.channel;
}

int SdlAudioPlayer::forget(int id) {
    std::lock_guard lock(m_mutex);
    auto found = m_sounds.find(id);
    if (found == m_sounds.end()) return -1;
    int channel = found->second.channel;
    m_sounds.erase(found);
    auto owner = m_idOfChannel.find(channel);
    // The channel's entry goes only if it still names this id, so another sound's claim to the
    // channel is kept.
    if (owner != m_idOfChannel.end() && owner->second == id) m_idOfChannel.erase(owner);
    return channel;
}

void SdlAudioPlayer::stop(int id) {
    // Forgotten first, so the halt reports no finish.
    int channel = forget(id);
    // The check matters: -1 would tell the mixer to halt every channel.
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioPlayer::stopAll() {
    std::vector<int> ids;
    {
        std::lock_guard lock(m_mutex);
        // The ids are copied first, because stop locks the mutex again and erases from m_sounds.
        for (const auto& [id, sound] : m_sounds) ids.push_back(id);
    }
    for (int id : ids) stop(id);
}

void SdlAudioPlayer::pause(int id) {
    int channel = -1;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_sounds.find(id);
        if (found == m_sounds.end()) return;
        found->second.paused = true;
        // A sound paused by pauseAll and then paused by id counts as paused on its own, so
        // resumeAll leaves it paused.
        found->second.pausedByAll = false;
        channel = found->second.channel;
    }
    Mix_Pause(channel);
}

void SdlAudioPlayer::resume(int id) {
    int channel = -1;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_sounds.find(id);
        if (found == m_sounds.end()) return;
        found->second.paused = found->second.pausedByAll = false;
        channel = found->second.channel;
    }
    Mix_Resume(channel);
}

void SdlAudioPlayer::pauseAll() {
    std::vector<int> channels;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, sound] : m_sounds) {
            // Already paused sounds keep their flags, so calling pauseAll twice has the same
            // effect as calling it once.
            if (sound.paused) continue;
            sound.paused = sound.pausedByAll = true;
            channels.push_back(sound.channel);
        }
    }
    for (int channel : channels) Mix_Pause(channel);
}

void SdlAudioPlayer::resumeAll() {
    std::vector<int> channels;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, sound] : m_sounds) {
            if (!sound.pausedByAll) continue;
            sound.paused = sound.pausedByAll = false;
            channels.push_back(sound.channel);
        }
    }
    for (int channel : channels) Mix_Resume(channel);
}

void SdlAudioPlayer::setVolume(int id, float volume) {
    int channel = channelOf(id);
    // As in stop, -1 would address all channels, so an unknown id must not reach the mixer.
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudioPlayer::setFinishCallback(int id, FinishCallback callback) {
    std::lock_guard lock(m_mutex);
    auto found = m_sounds.find(id);
    // Replaces any earlier callback; for a sound that has already ended the callback is dropped
    // and not called.
    if (found != m_sounds.end()) found->second.onFinish = std::move(callback);
}

AudioState SdlAudioPlayer::getState(int id) const {
    std::lock_guard lock(m_mutex);
    auto found = m_sounds.find(id);
    if (found == m_sounds.end()) return AudioState::ERROR;
    // An entry exists only from play until the sound ends or is stopped, so a known sound that is
    // not paused counts as playing.
    return found->second.paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void SdlAudioPlayer::clearCache() {
    std::set<std::string> playing;
    {
        std::lock_guard lock(m_mutex);
        // Paused sounds are listed too, so their chunks stay; a freed chunk leaves the cache and
        // is decoded again at its next play.
        for (const auto& [id, sound] : m_sounds) playing.insert(sound.fullPath);
    }
    std::erase_if(m_chunks, [&playing](const auto& entry) {
        if (playing.contains(entry.first)) return false;
        Mix_FreeChunk(entry.second);
        return true;
    });
}

void SdlAudioPlayer::onChannelFinished(int channel) {
    if (s_instance) s_instance->channelFinished(channel);
}

void SdlAudioPlayer::channelFinished(int channel) {
    int id = INVALID_AUDIO_ID;
    Sound sound{channel, {}, nullptr};
    {
        std::lock_guard lock(m_mutex);
        auto owner = m_idOfChannel.find(channel);
        // No owner means that forget already removed the sound, as stop does before halting, so
        // nothing is reported.
        if (owner == m_idOfChannel.end()) return;
        id = owner->second;
        m_idOfChannel.erase(owner);
        auto found = m_sounds.find(id);
        if (found == m_sounds.end()) return;
        // Moved out before the entry is erased, so the path and callback survive and can be handed
        // on after the lock is released.
        sound = std::move(found->second);
        m_sounds.erase(found);
    }
    if (!sound.onFinish) return;
    // The mixer calls from its own thread; the game hears of it on the main thread.
    Director::getInstance().getScheduler()->performFunctionInMainThread(
        [callback = std::move(sound.onFinish), id, path = std::move(sound.fullPath)] { callback(id, path); });
}

}  // namespace engine
