/*
 * Checks the player that getInstance hands out: with none installed it refuses sounds with the
 * invalid id, and an installed one takes over until setInstance(nullptr). The instance is shared
 * by the whole process, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioPlayer.h"

using namespace engine;

namespace {

// A player that starts every sound, to check that the installed instance is the one used.
class CountingPlayer : public SilentAudioPlayer {
public:
    int play(const std::string&, bool, float) override { return m_nextId++; }

private:
    // Starts at 7, well away from the invalid id -1, so an answer of 7 or 8 shows that this player
    // was asked.
    int m_nextId = 7;
};

class AudioPlayerTest : public ::testing::Test {
protected:
    void TearDown() override { AudioPlayer::setInstance(nullptr); }
};

}  // namespace

TEST_F(AudioPlayerTest, SilentPlayerAnswersTheInvalidIdAndKnowsNoSound) {
    AudioPlayer& player = AudioPlayer::getInstance();
    EXPECT_EQ(player.play("/sounds/click.ogg", false, 1.f), AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_EQ(player.play("/sounds/music.ogg", true, 0.5f), -1);
    EXPECT_EQ(player.getState(AudioPlayer::INVALID_AUDIO_ID), AudioState::ERROR);
    // Every control call on any id is harmless.
    player.setFinishCallback(-1, [](int, const std::string&) { FAIL(); });
    player.pause(-1);
    player.resume(3);
    player.setVolume(-1, 0);
    player.stop(-1);
    player.pauseAll();
    player.resumeAll();
    player.stopAll();
}

TEST_F(AudioPlayerTest, InstalledPlayerReplacesTheSilentOneUntilReset) {
    // Ownership moves in with the pointer; the second play answers 8 because the same object stays
    // installed between calls.
    AudioPlayer::setInstance(std::make_unique<CountingPlayer>());
    EXPECT_EQ(AudioPlayer::getInstance().play("a.ogg"), 7);
    EXPECT_EQ(AudioPlayer::getInstance().play("b.ogg"), 8);
    AudioPlayer::setInstance(nullptr);
    EXPECT_EQ(AudioPlayer::getInstance().play("a.ogg"), AudioPlayer::INVALID_AUDIO_ID);
}
