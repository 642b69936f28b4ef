/*
 * Builds a window from a description, pushes it over the running scene and maps the button names
 * in that description to actions. The layer keeps no music or sound flag of its own. Each switch
 * changes the shared sound control, and showSoundState() then reads the state back and shows the
 * matching nodes. Restart and quit go through BattleSceneLink, so they reach a battle only while
 * one is installed there.
 */
#include "battle_ui/GamePauseLayer.h"

#include "battle_ui/BattleSceneLink.h"
#include "engine/scene/Director.h"
#include "framework/core/SoundControl.h"
#include "framework/nodes/SmartScene.h"

void GamePauseLayer::openOverRunningScene(const std::string& path, bool wanted) {
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    // The cast gives null both without a running scene and for a scene of another type. The child
    // name tested here is the one set below before pushing, which keeps a second call from
    // stacking another window.
    if (!scene || scene->getChildByName("pause")) return;
    for (const char* window : {"itemshop", "bank"}) {
        // This runs before `wanted` is tested, so the shop and the bank close even when no pause
        // window follows.
        if (engine::Node* open = scene->getChildByName(window)) open->removeFromParent();
    }
    if (!wanted) return;
    IntrusivePtr<GamePauseLayer> pause = create(path);
    if (!pause) return;
    pause->setName("pause");
    scene->pushLayer(pause.get(), true, false);
}

bool GamePauseLayer::init(const std::string& path) {
    if (!LayerExt::init()) return false;
    // The back key resumes (sounds included) instead of only closing.
    setDispatchKeyBack(false);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    setContentSize(engine::Size(0, 0));
    setKeyboardEnabled(true);
    load(path);
    // The lookups need the nodes that load() creates, so they come after it. A path that is not
    // found leaves its half of the pair null.
    m_musicButtons = findPair("menu/music_on", "menu/music_off");
    m_soundButtons = findPair("menu/sound_on", "menu/sound_off");
    m_musicCaptions = findPair("text_music_on", "text_music_off");
    m_soundCaptions = findPair("text_sound_on", "text_sound_off");
    showSoundState();
    return true;
}

void GamePauseLayer::onEnter() {
    LayerExt::onEnter();
    setKeyboardEnabled(true);
}

void GamePauseLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::BACK) resume();
}

NodeCallback GamePauseLayer::get_callback_by_description(const std::string& description) {
    if (description == "resume") return [this](engine::Ref*) { resume(); };
    if (description == "restart") return [this](engine::Ref*) { restart(); };
    if (description == "quit") return [this](engine::Ref*) { quit(); };
    // A button shows the current state, so pressing it switches to the other one.
    if (description == "music_on") return [this](engine::Ref*) { setMusic(false); };
    if (description == "music_off") return [this](engine::Ref*) { setMusic(true); };
    if (description == "sound_on") return [this](engine::Ref*) { setSound(false); };
    if (description == "sound_off") return [this](engine::Ref*) { setSound(true); };
    return LayerExt::get_callback_by_description(description);
}

void GamePauseLayer::resume() {
    // Effects resume before the window starts to go; without a sound control only the window
    // closes.
    if (SoundControl* sound = soundControl()) sound->resumeAllEffects();
    disappearance(false);
}

void GamePauseLayer::restart() {
    // Leaving the parent may drop the last reference to this layer while its own method is still
    // running, so `self` holds it until the end.
    IntrusivePtr<GamePauseLayer> self(this);
    removeFromParent();
    if (BattleSceneLink* battle = BattleSceneLink::current()) battle->restartLevel();
}

void GamePauseLayer::quit() {
    if (BattleSceneLink* battle = BattleSceneLink::current()) battle->exit();
}

void GamePauseLayer::setMusic(bool enabled) {
    if (SoundControl* sound = soundControl()) sound->musicEnabled(enabled);
    // Read back from the control instead of using `enabled`: without a control the switch stays on
    // "on".
    showSoundState();
}

void GamePauseLayer::setSound(bool enabled) {
    if (SoundControl* sound = soundControl()) sound->soundEnabled(enabled);
    showSoundState();
}

void GamePauseLayer::showSoundState() {
    const SoundControl* sound = soundControl();
    // No sound control counts as switched on, for music and effects alike.
    const bool music = !sound || sound->isMusicEnabled();
    const bool effects = !sound || sound->isSoundEnabled();
    showPair(m_musicButtons, music, false);
    showPair(m_soundButtons, effects, false);
    showPair(m_musicCaptions, music, true);
    showPair(m_soundCaptions, effects, true);
}

GamePauseLayer::Pair GamePauseLayer::findPair(const std::string& on, const std::string& off) {
    return {getChildByPath(on), getChildByPath(off)};
}

void GamePauseLayer::showPair(const Pair& pair, bool enabled, bool bothRequired) {
    // A lone caption stays as loaded: hiding a single "on" text when music goes off would leave no
    // text at all. Buttons pass false here, so a single button is still shown or hidden.
    if (bothRequired && (!pair.on || !pair.off)) return;
    if (pair.on) pair.on->setVisible(enabled);
    if (pair.off) pair.off->setVisible(!enabled);
}
