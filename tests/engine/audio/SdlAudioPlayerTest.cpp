/*
 * Plays sound files through the SDL-backed player and checks the ids, states, finish callbacks and
 * log lines that come back. The fixture writes two WAV files into a temporary folder and creates
 * one player per test. Tests that wait for a sound to end go through stepUntil, which lets real
 * time pass and ticks the director in turn. Player, folder and director state are torn down again
 * after each test, since the director is shared and a second player is refused while one exists.
 */
#include "engine/audio/SdlAudioPlayer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `milliseconds` of a quiet square wave.
void writeWav(const fs::path& path, int milliseconds) {
    // The division rounds down: 30 ms gives 22050 * 30 / 1000 = 661 samples, or 1322 bytes. The
    // product is 32-bit, so lengths must stay below about 194 seconds.
    const uint32_t rate = 22050, samples = rate * uint32_t(milliseconds) / 1000, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the bytes in the machine's own order, which matches the little-endian WAV
    // fields on a little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 36 bytes of remaining header plus the samples. The
    // byte rate is rate * 2 because a mono frame is one 2-byte sample.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    // The sign flips every 25 samples, so a full wave takes 50 samples, or 441 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i / 25) % 2 ? 2000 : -2000));
}

class SdlAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = fs::temp_directory_path() / ("brakmoor-audio-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        writeWav(m_folder / "short.wav", 30);
        writeWav(m_folder / "long.wav", 3000);
        m_player = SdlAudioPlayer::create();
        ASSERT_TRUE(m_player);
    }
    void TearDown() override {
        // The player goes first, before the files it may still be playing are deleted and the
        // director is reset.
        m_player.reset();
        fs::remove_all(m_folder);
        Director::getInstance().reset();
    }
    std::string file(const char* name) const { return (m_folder / name).string(); }
    // Steps the director until the condition holds or about five seconds went by.
    template <class Condition>
    bool stepUntil(Condition condition) {
        // At most 500 rounds of 10 ms. The condition is tested before each wait, so one that
        // already holds costs no time, and once more on return, so a change made by the last tick
        // still counts.
        for (int i = 0; i < 500 && !condition(); ++i) {
            SDL_Delay(10);
            Director::getInstance().tick(0.01f);
        }
        return condition();
    }

    fs::path m_folder;
    std::unique_ptr<SdlAudioPlayer> m_player;
};

TEST_F(SdlAudioPlayerTest, RunsOnTheDummyDriverInTests) { EXPECT_EQ(m_player->getDriverName(), "dummy"); }

TEST_F(SdlAudioPlayerTest, PlayPauseResumeStopFollowTheState) {
    // Looped, so the sound cannot run out by itself between the state checks.
    int id = m_player->play(file("long.wav"), true, 0.5f);
    ASSERT_NE(id, AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_EQ(m_player->getState(id), AudioState::PLAYING);
    m_player->pause(id);
    EXPECT_EQ(m_player->getState(id), AudioState::PAUSED);
    m_player->resume(id);
    EXPECT_EQ(m_player->getState(id), AudioState::PLAYING);
    m_player->stop(id);
    // A stopped id is forgotten, not kept in a stopped state, so it reads the same as an unknown
    // one.
    EXPECT_EQ(m_player->getState(id), AudioState::ERROR);
    EXPECT_NE(m_player->play(file("long.wav")), id) << "ids are not reused";
}

TEST_F(SdlAudioPlayerTest, ResumeAllLeavesSoundsPausedOneByOnePaused) {
    int music = m_player->play(file("long.wav"), true);
    int effect = m_player->play(file("long.wav"));
    // Pausing the music by itself before pauseAll is the point: resumeAll may wake only what
    // pauseAll put to sleep, here the effect.
    m_player->pause(music);
    m_player->pauseAll();
    EXPECT_EQ(m_player->getState(effect), AudioState::PAUSED);
    m_player->resumeAll();
    EXPECT_EQ(m_player->getState(effect), AudioState::PLAYING);
    EXPECT_EQ(m_player->getState(music), AudioState::PAUSED);
}

TEST_F(SdlAudioPlayerTest, FinishCallbackArrivesOnTheMainThreadStepOnly) {
    int id = m_player->play(file("short.wav"));
    std::vector<std::pair<int, std::string>> finished;
    m_player->setFinishCallback(id, [&finished](int which, const std::string& path) { finished.emplace_back(which, path); });
    // Without director steps the sound may end, but nobody hears of it.
    ASSERT_TRUE(stepUntil([&] { return m_player->getState(id) == AudioState::ERROR; }));
    // A second wait, because the state may change before the callback has been delivered.
    ASSERT_TRUE(stepUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, (std::vector<std::pair<int, std::string>>{{id, file("short.wav")}}));
}

TEST_F(SdlAudioPlayerTest, StoppedSoundsReportNoFinish) {
    int stopped = m_player->play(file("short.wav"));
    int heard = 0;
    m_player->setFinishCallback(stopped, [&heard](int, const std::string&) { ++heard; });
    m_player->stop(stopped);
    // The witness has the same length and starts after the stop. Once it has finished, the stopped
    // sound would have had its time to report too, so a count of 0 means something.
    int witness = m_player->play(file("short.wav"));
    bool witnessDone = false;
    m_player->setFinishCallback(witness, [&witnessDone](int, const std::string&) { witnessDone = true; });
    ASSERT_TRUE(stepUntil([&] { return witnessDone; }));
    EXPECT_EQ(heard, 0);
}

TEST_F(SdlAudioPlayerTest, CompressedSoundsDecodePlayAndFinish) {
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const char* name : {"music.ogg", "effect.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = (fs::path(BRAKMOOR_TEST_SOUNDS) / name).string();
        const int id = m_player->play(path);
        ASSERT_NE(id, AudioPlayer::INVALID_AUDIO_ID);
        EXPECT_EQ(m_player->getState(id), AudioState::PLAYING);
        std::string finished;
        m_player->setFinishCallback(id, [&finished](int, const std::string& which) { finished = which; });
        EXPECT_TRUE(stepUntil([&] { return !finished.empty(); }));
        EXPECT_EQ(finished, path);
    }
    setLogSink(nullptr);
    // The front line is read only when the expectation fails, so an empty list is never indexed.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SdlAudioPlayerTest, MissingOrDamagedFilesAnswerTheInvalidId) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // play opens the file.
    std::ofstream(m_folder / "damaged.ogg") << "not a sound";
    std::ofstream(m_folder / "damaged.mp3") << "not a sound";
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(m_player->play(file("missing.wav")), AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_EQ(m_player->play(file("damaged.ogg")), AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_EQ(m_player->play(file("damaged.mp3")), AudioPlayer::INVALID_AUDIO_ID);
    // The sink refers to the local list, so it is taken out before the list dies.
    setLogSink(nullptr);
    // One line for each of the three refused files.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(m_player->getState(AudioPlayer::INVALID_AUDIO_ID), AudioState::ERROR);
}

TEST_F(SdlAudioPlayerTest, OnlyOnePlayerOwnsTheMixer) {
    setLogSink([](const std::string&) {});
    // The fixture's player is still alive here, so a second create must come back empty.
    EXPECT_FALSE(SdlAudioPlayer::create());
    setLogSink(nullptr);
}

}  // namespace
}  // namespace engine
