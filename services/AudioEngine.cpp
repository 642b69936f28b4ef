/*
 * Plays sounds by turning a name into a full path, checking it and handing it to the shared audio
 * player, which answers with an id. Effects are tracked by id together with a count of copies per
 * path; both are entered when an effect starts and dropped through forgetEffect when it ends or is
 * stopped. Music has a single id beside them. Switches and volumes are kept in members, mirrored
 * to the application's hooks and applied again to whatever is playing at each change.
 */
#include "services/AudioEngine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/xmlLoader.h"

namespace {

// Calling an empty std::function throws, so each hook goes through this or tell() and may be left
// unset.
template <class T>
T hookOr(const std::function<T()>& hook, T fallback) {
    return hook ? hook() : fallback;
}

template <class T>
void tell(const std::function<void(T)>& hook, T value) {
    if (hook) hook(value);
}

}  // namespace

AudioEngine::~AudioEngine() {
    // The player must not call back into a service that is gone.
    for (const auto& entry : m_effects) player().setFinishCallback(entry.first, nullptr);
    if (m_musicId != kInvalidId) player().setFinishCallback(m_musicId, nullptr);
    if (soundEffectPlayer() == this) setSoundEffectPlayer(nullptr);
    if (soundControl() == this) setSoundControl(nullptr);
}

void AudioEngine::onCreate() {
    // The volumes must be read before the switches are set: soundEnabled and musicEnabled end by
    // passing the member volume to the writer hook, so the other order would overwrite the stored
    // volumes with kDefaultVolume.
    m_soundVolume = hookOr(callback_getSoundVolume, kDefaultVolume);
    m_musicVolume = hookOr(callback_getMusicVolume, kDefaultVolume);
    soundEnabled(hookOr(callback_isSoundEnabled, true));
    musicEnabled(hookOr(callback_isMusicEnabled, true));
    loadSoundsProperties();
    setSoundEffectPlayer(this);
    setSoundControl(this);
}

void AudioEngine::soundEnabled(bool enabled) {
    m_soundEnabled = enabled;
    tell(callback_setSoundEnabled, enabled);
    setSoundVolume(m_soundVolume);
}

void AudioEngine::musicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    tell(callback_setMusicEnabled, enabled);
    setMusicVolume(m_musicVolume);
}

bool AudioEngine::isSoundEnabled() const { return hookOr(callback_isSoundEnabled, m_soundEnabled); }

bool AudioEngine::isMusicEnabled() const { return hookOr(callback_isMusicEnabled, m_musicEnabled); }

void AudioEngine::setSoundVolume(float volume) {
    m_soundVolume = volume;
    tell(callback_setSoundVolume, volume);
    // Each effect keeps its own factor, so relative loudness survives a change: volume 0.8 with
    // factor 0.5 plays at 0.4, and at 0 while the switch is off.
    for (const auto& [id, effect] : m_effects) player().setVolume(id, effectVolume() * effect.volumeFactor);
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = volume;
    tell(callback_setMusicVolume, volume);
    if (m_musicId != kInvalidId) player().setVolume(m_musicId, musicVolume());
}

float AudioEngine::getSoundVolume() const { return hookOr(callback_getSoundVolume, m_soundVolume); }

float AudioEngine::getMusicVolume() const { return hookOr(callback_getMusicVolume, m_musicVolume); }

// What is played follows the members, not the reader hooks, so a setting changed behind this
// service is heard only after a setter runs.
float AudioEngine::effectVolume() const { return m_soundEnabled ? m_soundVolume : 0.f; }

float AudioEngine::musicVolume() const { return m_musicEnabled ? m_musicVolume : 0.f; }

void AudioEngine::playMusic(const std::string& name, bool loop) {
    const std::string expanded = xmlLoader::macros::parse(name);
    if (expanded == m_currentMusic) return;
    m_currentMusic = expanded;
    const std::string fullPath = resolvedPath(expanded);
    if (fullPath.empty()) return;
    // The old track is stopped only once the new one has a path, which is what keeps it playing
    // when the file is missing.
    stopMusic();
    m_musicId = player().play(fullPath, loop, musicVolume());
    if (m_musicId == kInvalidId) return;
    player().setFinishCallback(m_musicId, [this](int id, const std::string&) {
        // The id is compared because a late report from a replaced track must not clear the id of
        // the one that followed it.
        if (id == m_musicId) m_musicId = kInvalidId;
    });
}

void AudioEngine::stopMusic() {
    if (m_musicId == kInvalidId) return;
    player().stop(m_musicId);
    m_musicId = kInvalidId;
}

void AudioEngine::pauseMusic() {
    if (m_musicId != kInvalidId) player().pause(m_musicId);
}

void AudioEngine::resumeMusic() {
    if (m_musicId != kInvalidId) player().resume(m_musicId);
}

int AudioEngine::playEffect(const std::string& name, bool loop, float volumeFactor) {
    const std::string fullPath = resolvedPath(xmlLoader::macros::parse(name));
    if (!isCanPlay(fullPath)) return kInvalidId;
    // The factor is applied here and stored below, so that setSoundVolume can later work out the
    // same product again.
    const int id = player().play(fullPath, loop, effectVolume() * volumeFactor);
    if (id == kInvalidId) return kInvalidId;
    m_effects[id] = Effect{fullPath, volumeFactor};
    ++m_playCounts[fullPath];
    player().setFinishCallback(id, [this](int finished, const std::string&) { forgetEffect(finished); });
    return id;
}

// The result refers into the cache and is lost when a new generation clears it, so callers copy
// it. Missing files are cached too, as empty paths.
const std::string& AudioEngine::resolvedPath(const std::string& name) {
    const uint64_t generation = engine::FileUtils::getInstance().getGeneration();
    if (generation != m_resolvedGeneration) {
        m_resolvedPaths.clear();
        m_resolvedGeneration = generation;
    }
    auto known = m_resolvedPaths.find(name);
    if (known != m_resolvedPaths.end()) return known->second;
    std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(name);
    if (fullPath.empty() && !name.empty()) engine::log("AudioEngine: sound not found: %s", name.c_str());
    return m_resolvedPaths.emplace(name, std::move(fullPath)).first->second;
}

bool AudioEngine::isCanPlay(const std::string& fullPath) {
    if (fullPath.empty()) return false;
    auto known = m_fileExists.find(fullPath);
    if (known == m_fileExists.end()) {
        known = m_fileExists.emplace(fullPath, engine::FileUtils::getInstance().isFileExist(fullPath)).first;
    }
    // With a limit of 3, the third copy starts while the count is 2 and a fourth is refused while
    // it is 3.
    return known->second && getPlayCount(fullPath) < getLimitOnOneSound(fullPath);
}

int AudioEngine::getLimitOnOneSound(const std::string& fullPath) const {
    auto it = m_limits.find(fullPath);
    return it == m_limits.end() ? kDefaultLimit : it->second;
}

int AudioEngine::getPlayCount(const std::string& fullPath) const {
    auto it = m_playCounts.find(fullPath);
    return it == m_playCounts.end() ? 0 : it->second;
}

// An unknown id is ignored, so an effect reported both by stopEffect and by the finish callback is
// counted down just once. The effect is erased last because its path is needed to find the count.
void AudioEngine::forgetEffect(int id) {
    auto effect = m_effects.find(id);
    if (effect == m_effects.end()) return;
    auto count = m_playCounts.find(effect->second.fullPath);
    if (count != m_playCounts.end() && --count->second <= 0) m_playCounts.erase(count);
    m_effects.erase(effect);
}

void AudioEngine::stopEffect(int id) {
    // A stopped copy no longer sounds, so it frees its place under the file's limit just as a
    // finished one does; otherwise stopping looped sounds would use the limit up for good.
    player().stop(id);
    forgetEffect(id);
}

void AudioEngine::stopAllEffects() {
    while (!m_effects.empty()) stopEffect(m_effects.begin()->first);
}

void AudioEngine::pauseEffect(int id) { player().pause(id); }

void AudioEngine::resumeEffect(int id) { player().resume(id); }

void AudioEngine::pauseAllEffects() {
    ++m_pauseDepth;
    // Read before pauseAll, which pauses the music along with the effects. Only a track that was
    // playing is resumed, so one already paused stays paused.
    const bool musicPlaying = player().getState(m_musicId) == engine::AudioState::PLAYING;
    player().pauseAll();
    if (musicPlaying) player().resume(m_musicId);
}

void AudioEngine::resumeAllEffects() {
    const int depthBefore = m_pauseDepth;
    m_pauseDepth = std::max(0, m_pauseDepth - 1);
    // After two pauses the first resume takes the depth from 2 to 1 and returns here; the second
    // finds 1 and lets the sounds go on. A resume without a pause leaves the depth at 0 and still
    // reaches resumeAll.
    if (depthBefore > 1) return;
    const bool musicPaused = player().getState(m_musicId) == engine::AudioState::PAUSED;
    player().resumeAll();
    if (musicPaused) player().pause(m_musicId);
}

void AudioEngine::loadSoundsProperties() {
    const auto doc = xmlLoader::getDoc("ini/sounds.xml");
    for (pugi::xml_node entry : doc->document_element().children()) {
        if (entry.type() != pugi::node_element) continue;
        const int limit = entry.attribute("limit").as_int();
        // as_int gives 0 for an absent or non-numeric limit, so such entries are passed over and
        // their files keep kDefaultLimit.
        if (limit <= 0) continue;
        const pugi::xml_attribute value = entry.attribute("value");
        if (!value) {
            engine::log("sounds.xml: '%s' has a limit but no value; ignored", entry.name());
            continue;
        }
        // Limits are keyed by full path because getLimitOnOneSound is asked with one. When two
        // entries lead to the same file, the later one wins.
        const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(value.value());
        if (!fullPath.empty()) m_limits[fullPath] = limit;
    }
}
