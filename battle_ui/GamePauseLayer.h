// The pause window of a battle (and the settings window of the campaign map): resume, restart, quit and the music and sound switches.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"
#include "framework/nodes/LayerExt.h"

class GamePauseLayer : public LayerExt {
public:
    static IntrusivePtr<GamePauseLayer> create(const std::string& path) { return make_intrusive<GamePauseLayer>(path); }
    // Pushes the window of `path`, named "pause", over the running scene in place of the item
    // shop and the bank; nothing while it is open already or when `wanted` is false.
    static void openOverRunningScene(const std::string& path, bool wanted);
    using LayerExt::init;
    // At the screen centre with size 0, built from the description at `path`.
    bool init(const std::string& path);
    void onEnter() override;
    // The back key resumes the battle.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // "resume", "restart", "quit", "music_on", "music_off", "sound_on", "sound_off"; others go to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void resume();
    void restart();
    void quit();
    void setMusic(bool enabled);
    void setSound(bool enabled);
    // Each switch and caption visible exactly when it matches the current state.
    void showSoundState();

    const char* typeName() const override { return "GamePauseLayer"; }

private:
    // The "on" and "off" node of one switch; either may be missing.
    struct Pair {
        IntrusivePtr<engine::Node> on;
        IntrusivePtr<engine::Node> off;
    };
    Pair findPair(const std::string& on, const std::string& off);
    static void showPair(const Pair& pair, bool enabled, bool bothRequired);

    Pair m_musicButtons, m_soundButtons, m_musicCaptions, m_soundCaptions;
};
