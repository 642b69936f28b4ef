/*
 * Drives the audio service through its public calls and checks the outcome on a scripted player,
 * so each test picks the moment a sound ends. A request goes from a macro or file name through the
 * resource lookup to the player, and the id that comes back is then used to ask the service for
 * counts and the player for state and volume. The service comes into being at the first audio()
 * call, so files, macros, the log sink and the hooks a test relies on have to be in place before
 * it. Teardown runs the other way: the service goes first, then the player, then the hooks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ScriptedAudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/SoundControl.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/xmlLoader.h"
#include "services/AudioEngine.h"
#include "tests/support/GlobalStateReset.h"

using services_test::ScriptedAudioPlayer;

namespace {

namespace fs = std::filesystem;

constexpr int kInvalid = AudioEngine::kInvalidId;

// The hooks are static and outlive a test, while the lambdas the tests put there hold references
// to test locals. One left behind would work on dead variables as soon as the next test used the
// service.
void clearHooks() {
    AudioEngine::callback_isSoundEnabled = nullptr;
    AudioEngine::callback_isMusicEnabled = nullptr;
    AudioEngine::callback_setSoundEnabled = nullptr;
    AudioEngine::callback_setMusicEnabled = nullptr;
    AudioEngine::callback_getSoundVolume = nullptr;
    AudioEngine::callback_getMusicVolume = nullptr;
    AudioEngine::callback_setSoundVolume = nullptr;
    AudioEngine::callback_setMusicVolume = nullptr;
}

// A resource root with a few sound files, their macros and the limits file; the scripted
// player is installed so the test decides when sounds end.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel out of each other's folders.
        m_dir = fs::temp_directory_path() /
                ("brakmoor_audio_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        // The scripted player only remembers paths and never opens them, so any bytes will do as
        // sound data.
        for (const char* file : {"audio/button.wav", "audio/shot.wav", "audio/map.ogg", "audio/battle.ogg"}) {
            writeFile(file, "sound");
        }
        // The entries cover a limit that counts, a limit of 0, an entry without a file and one
        // without a limit. The third costs one log line, which the tests that count log lines
        // include.
        writeFile("ini/sounds.xml",
                  "<sounds>"
                  "<!-- limits -->"
                  "<sound_button value='audio/button.wav' limit='2'/>"
                  "<shot value='audio/shot.wav' limit='0'/>"
                  "<broken limit='3'/>"
                  "<music_map value='audio/map.ogg'/>"
                  "</sounds>");
        engine::FileUtils::getInstance().setResourceRoots({m_dir.string()});
        // Macros are stored under the bare name; the tests ask for them between double hash marks,
        // as in "##shot##".
        xmlLoader::macros::set("sound_button", "audio/button.wav");
        xmlLoader::macros::set("shot", "audio/shot.wav");
        xmlLoader::macros::set("music_map", "audio/map.ogg");
        xmlLoader::macros::set("music_battle", "audio/battle.ogg");
        // Installed before the service exists, so the complaint about the broken entry is caught
        // as well.
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        auto player = std::make_unique<ScriptedAudioPlayer>();
        // Ownership moves to the engine in the next step. The raw pointer only observes, and must
        // not be used once another player has been installed.
        m_player = player.get();
        engine::AudioPlayer::setInstance(std::move(player));
    }
    void TearDown() override {
        // The audio service lets go of the scripted player before the player goes.
        resetAllSingletons();
        engine::AudioPlayer::setInstance(nullptr);
        clearHooks();
        fs::remove_all(m_dir);
    }

    // Parent folders are made on the way, so a test can add a path such as de/audio/shot.wav in
    // one call. The stream is a temporary and closes at the end of its statement, so the bytes are
    // on disk on return.
    void writeFile(const std::string& name, const std::string& bytes) const {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    // The service keeps limits and counts by full path and not by macro, so tests must translate a
    // name through the same lookup before asking for either.
    static std::string fullPath(const std::string& name) {
        return engine::FileUtils::getInstance().fullPathForFilename(name);
    }
    static AudioEngine& audio() { return AudioEngine::shared(); }

    fs::path m_dir;
    std::vector<std::string> m_log;
    ScriptedAudioPlayer* m_player = nullptr;
    GlobalStateReset m_globalState;
};

}  // namespace

// A limit of 0 is treated like a missing one and gives the default instead of forbidding the
// sound.
TEST_F(AudioEngineTest, LimitsComeFromTheSoundsFileWithThirtyTwoForOthers) {
    EXPECT_EQ(audio().getLimitOnOneSound(fullPath("audio/button.wav")), 2);
    EXPECT_EQ(audio().getLimitOnOneSound(fullPath("audio/shot.wav")), AudioEngine::kDefaultLimit);  // limit 0
    EXPECT_EQ(audio().getLimitOnOneSound(fullPath("audio/map.ogg")), AudioEngine::kDefaultLimit);
    // Exactly one line also shows that neither the XML comment nor the zero limit is reported.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("broken"), std::string::npos);
}

// Both cases run on the same service, so each has to leave the button's count at zero for the next
// one.
TEST_F(AudioEngineTest, AFileAtItsLimitStartsAgainOnceACopyEnds) {
    // Every way a copy can end frees its place; a stopped copy too, or looped sounds that
    // are stopped rather than finished would use the limit up for good.
    struct Case {
        const char* how;
        // Gets the id of the first copy and ends that copy only.
        std::function<void(ScriptedAudioPlayer&, int id)> end;
    };
    const Case cases[] = {
        {"finishes", [](ScriptedAudioPlayer& player, int id) { player.finish(id); }},
        {"is stopped", [](ScriptedAudioPlayer&, int id) { AudioEngine::shared().stopEffect(id); }},
    };
    const std::string button = fullPath("audio/button.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A looped copy does not end by itself, which makes it the one that would hold its place
        // longest.
        const int first = audio().playEffect("##sound_button##", true, 1.f);
        const int second = audio().playEffect2("##sound_button##");
        ASSERT_NE(first, kInvalid);
        ASSERT_NE(second, kInvalid);
        EXPECT_EQ(audio().getPlayCount(button), 2);
        // Both of the button's 2 places are taken, so the query says no and the next request is
        // refused.
        EXPECT_FALSE(audio().isCanPlay(button));
        EXPECT_EQ(audio().playEffect2("##sound_button##"), kInvalid);
        EXPECT_NE(audio().playEffect2("##shot##"), kInvalid);  // other files have their own count

        // The count goes from 2 to 1 here, which makes room for exactly one more copy.
        c.end(*m_player, first);
        EXPECT_FALSE(audio().isEffectPlaying(first));
        EXPECT_EQ(audio().getPlayCount(button), 1);
        const int third = audio().playEffect2("##sound_button##");
        EXPECT_NE(third, kInvalid);

        // Ends the second and third copies and the shot too, so the next case starts with free
        // places.
        audio().stopAllEffects();
        EXPECT_EQ(audio().getPlayCount(button), 0);
        EXPECT_FALSE(m_player->isActive(second));
        EXPECT_FALSE(m_player->isActive(third));
    }
}

// With two copies running, the first stop takes the count from 2 to 1 and it must stay there. A
// count lowered on each of the three ending calls would arrive at -1 and let too many copies start
// later.
TEST_F(AudioEngineTest, EndingACopyTwiceFreesOnlyOnePlace) {
    const std::string button = fullPath("audio/button.wav");
    const int first = audio().playEffect2("##sound_button##");
    audio().playEffect2("##sound_button##");
    audio().stopEffect(first);
    audio().stopEffect(first);
    // The stop has already removed this id from the scripted player, so this late finish finds
    // nothing and runs no callback.
    m_player->finish(first);
    EXPECT_EQ(audio().getPlayCount(button), 1);
}

TEST_F(AudioEngineTest, MissingFilesAndARefusingPlayerGiveTheInvalidId) {
    EXPECT_EQ(audio().playEffect2("##no_such_sound##"), kInvalid);
    EXPECT_EQ(audio().playEffect2("audio/missing.wav"), kInvalid);
    // Unknown macros and missing files are turned away before the player is asked.
    EXPECT_EQ(m_player->playCalls(), 0);

    engine::AudioPlayer::setInstance(nullptr);  // the silent player starts nothing
    EXPECT_EQ(audio().playEffect2("##sound_button##"), kInvalid);
    // A refused start must not hold a place, or two refusals would block a file whose limit is 2.
    EXPECT_EQ(audio().getPlayCount(fullPath("audio/button.wav")), 0);
}

// Requests are compared with the last requested track after macros are replaced, whether or not
// that track still plays.
TEST_F(AudioEngineTest, TheRequestedTrackIsNeverRestarted) {
    audio().playMusic("##music_map##", true);
    const int map = audio().getMusicId();
    ASSERT_NE(map, kInvalid);
    EXPECT_EQ(m_player->sound(map).fullPath, fullPath("audio/map.ogg"));
    EXPECT_TRUE(m_player->sound(map).loop);

    audio().playMusic("audio/map.ogg", true);  // the same track, named without the macro
    EXPECT_EQ(audio().getMusicId(), map);
    EXPECT_EQ(m_player->playCalls(), 1);

    // The end of the track clears the id but not the remembered name, so asking for it again, even
    // with another loop flag, starts nothing.
    m_player->finish(map);
    EXPECT_EQ(audio().getMusicId(), kInvalid);
    audio().playMusic("##music_map##", false);  // an ended track stays ended
    EXPECT_EQ(m_player->playCalls(), 1);

    audio().playMusic("##music_battle##", true);
    const int battle = audio().getMusicId();
    EXPECT_NE(battle, kInvalid);
    // The current music is the name with its macro replaced, not the full path on disk.
    EXPECT_EQ(audio().getCurrentMusic(), "audio/battle.ogg");
}

// The requested name and the playing id can differ: a missing file is remembered as the current
// music while the old track keeps its id and goes on.
TEST_F(AudioEngineTest, ANewTrackReplacesTheOldOneButAMissingOneLeavesItPlaying) {
    audio().playMusic("##music_map##", true);
    const int map = audio().getMusicId();
    audio().playMusic("audio/missing.ogg", true);
    EXPECT_EQ(audio().getMusicId(), map);
    EXPECT_TRUE(m_player->isActive(map));
    EXPECT_EQ(audio().getCurrentMusic(), "audio/missing.ogg");

    audio().playMusic("##music_battle##", true);
    EXPECT_FALSE(m_player->isActive(map));
    EXPECT_NE(audio().getMusicId(), map);

    audio().stopMusic();
    EXPECT_EQ(audio().getMusicId(), kInvalid);
}

TEST_F(AudioEngineTest, SwitchingSoundOffMutesPlayingEffectsWithoutStoppingThem) {
    const int loud = audio().playEffect("##sound_button##", true, 1.f);
    const int soft = audio().playEffect("##shot##", true, 0.5f);
    EXPECT_FLOAT_EQ(m_player->volumeOf(loud), 0.8f);
    EXPECT_FLOAT_EQ(m_player->volumeOf(soft), 0.4f);

    audio().soundEnabled(false);
    EXPECT_FALSE(audio().isSoundEnabled());
    EXPECT_FLOAT_EQ(m_player->volumeOf(loud), 0.f);
    EXPECT_FLOAT_EQ(m_player->volumeOf(soft), 0.f);
    const int silent = audio().playEffect2("##sound_button##");  // plays silently and counts
    EXPECT_FLOAT_EQ(m_player->volumeOf(silent), 0.f);
    // The loud copy and the silent one fill the button's limit of 2, so muted sounds use places
    // like audible ones.
    EXPECT_EQ(audio().playEffect2("##sound_button##"), kInvalid);

    audio().soundEnabled(true);
    EXPECT_FLOAT_EQ(m_player->volumeOf(loud), 0.8f);
    EXPECT_FLOAT_EQ(m_player->volumeOf(soft), 0.4f);
    EXPECT_TRUE(m_player->isActive(loud));
}

TEST_F(AudioEngineTest, SwitchingMusicOffMutesTheTrackAndNotTheEffects) {
    audio().playMusic("##music_map##", true);
    const int effect = audio().playEffect2("##shot##");
    audio().musicEnabled(false);
    EXPECT_FLOAT_EQ(m_player->volumeOf(audio().getMusicId()), 0.f);
    EXPECT_FLOAT_EQ(m_player->volumeOf(effect), 0.8f);
    // A track started while music is off has to start muted too; it then becomes audible at 0.8
    // without a new request.
    audio().playMusic("##music_battle##", true);
    EXPECT_FLOAT_EQ(m_player->volumeOf(audio().getMusicId()), 0.f);
    audio().musicEnabled(true);
    EXPECT_FLOAT_EQ(m_player->volumeOf(audio().getMusicId()), 0.8f);
}

TEST_F(AudioEngineTest, SwitchesAreReadFromAndWrittenToTheHooks) {
    bool storedSound = false;
    bool storedMusic = true;
    std::vector<std::string> written;
    // Set before the first audio() call, because creation reads both switches.
    AudioEngine::callback_isSoundEnabled = [&] { return storedSound; };
    AudioEngine::callback_isMusicEnabled = [&] { return storedMusic; };
    AudioEngine::callback_setSoundEnabled = [&](bool on) {
        storedSound = on;
        written.push_back(on ? "sound on" : "sound off");
    };
    AudioEngine::callback_setMusicEnabled = [&](bool on) {
        storedMusic = on;
        written.push_back(on ? "music on" : "music off");
    };

    // Creation takes the stored switches; sound starts off, so effects start muted.
    EXPECT_FALSE(audio().isSoundEnabled());
    EXPECT_TRUE(audio().isMusicEnabled());
    // Creation also writes back what it read, the sound switch first, so the hooks are called once
    // each before any change.
    EXPECT_EQ(written, (std::vector<std::string>{"sound off", "music on"}));
    EXPECT_FLOAT_EQ(m_player->volumeOf(audio().playEffect2("##shot##")), 0.f);
    // No volume hooks are set here, so the defaults apply.
    EXPECT_FLOAT_EQ(audio().getSoundVolume(), AudioEngine::kDefaultVolume);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), AudioEngine::kDefaultVolume);

    audio().musicEnabled(false);
    EXPECT_FALSE(storedMusic);
    EXPECT_FALSE(audio().isMusicEnabled());
    storedSound = true;  // the stored switch is the answer, whoever wrote it
    EXPECT_TRUE(audio().isSoundEnabled());
}

TEST_F(AudioEngineTest, VolumesGoToTheHooksAndThePlayingSounds) {
    // A start value that no call below stores, so an unused hook would show.
    float savedSound = -1.f;
    float savedMusic = -1.f;
    AudioEngine::callback_setSoundVolume = [&](float v) { savedSound = v; };
    AudioEngine::callback_setMusicVolume = [&](float v) { savedMusic = v; };
    audio().playMusic("##music_map##", true);
    const int effect = audio().playEffect("##shot##", false, 0.5f);
    audio().setSoundVolume(0.6f);
    audio().setMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(savedSound, 0.6f);
    EXPECT_FLOAT_EQ(savedMusic, 0.2f);
    // The effect's own 0.5 times the new 0.6 gives 0.3, while the music takes its 0.2 unscaled.
    EXPECT_FLOAT_EQ(m_player->volumeOf(effect), 0.3f);
    EXPECT_FLOAT_EQ(m_player->volumeOf(audio().getMusicId()), 0.2f);
    EXPECT_FLOAT_EQ(audio().getSoundVolume(), 0.6f);
}

// Pauses are counted: two of them make the depth 2, the first resume leaves 1 and the effect stays
// paused, and the second reaches 0 and lets it play.
TEST_F(AudioEngineTest, NestedPausesNeedAsManyResumesAndLeaveTheMusicAlone) {
    audio().playMusic("##music_map##", true);
    const int music = audio().getMusicId();
    const int effect = audio().playEffect("##shot##", true, 1.f);

    audio().pauseAllEffects();
    audio().pauseAllEffects();
    EXPECT_EQ(m_player->getState(effect), engine::AudioState::PAUSED);
    EXPECT_EQ(m_player->getState(music), engine::AudioState::PLAYING);

    audio().resumeAllEffects();
    EXPECT_EQ(m_player->getState(effect), engine::AudioState::PAUSED);
    audio().resumeAllEffects();
    EXPECT_EQ(m_player->getState(effect), engine::AudioState::PLAYING);
    EXPECT_EQ(m_player->getState(music), engine::AudioState::PLAYING);

    audio().resumeAllEffects();  // an unmatched resume does not go below zero
    EXPECT_EQ(audio().getPauseDepth(), 0);
    // Had the depth dropped to -1, this pause would only bring it back to 0 and the effect would
    // go on playing.
    audio().pauseAllEffects();
    EXPECT_EQ(m_player->getState(effect), engine::AudioState::PAUSED);
}

// The music's pause is separate from the depth of the effects. Resuming effects must pick out the
// effects, since resuming everything in the player would wake the music as well.
TEST_F(AudioEngineTest, MusicPausedForTheBackgroundStaysPausedThroughEffectPauses) {
    audio().playMusic("##music_map##", true);
    const int music = audio().getMusicId();
    const int effect = audio().playEffect("##shot##", true, 1.f);

    audio().pauseMusic();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    EXPECT_EQ(m_player->getState(music), engine::AudioState::PAUSED);
    EXPECT_EQ(m_player->getState(effect), engine::AudioState::PLAYING);

    audio().resumeMusic();
    EXPECT_EQ(m_player->getState(music), engine::AudioState::PLAYING);
}

// The framework reaches the service through two global pointers, null before its creation and null
// again after the reset.
TEST_F(AudioEngineTest, ServesTheFrameworkSoundSeamsWhileItLives) {
    EXPECT_EQ(soundEffectPlayer(), nullptr);
    EXPECT_EQ(soundControl(), nullptr);
    AudioEngine& created = audio();
    ASSERT_EQ(soundEffectPlayer(), &created);
    ASSERT_EQ(soundControl(), &created);
    const int id = soundEffectPlayer()->playEffect("##sound_button##", true, 1.f);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    soundEffectPlayer()->stopEffect(id);
    EXPECT_FALSE(m_player->isActive(id));

    const int unfinished = audio().playEffect2("##sound_button##");
    resetAllSingletons();
    EXPECT_EQ(soundEffectPlayer(), nullptr);
    EXPECT_EQ(soundControl(), nullptr);
    // The player outlives the service here and runs whatever callback it still holds for the
    // sound, so none may lead back to the destroyed service.
    m_player->finish(unfinished);  // no call into the service that is gone
}

TEST_F(AudioEngineTest, SoundsFollowTheSearchPathsAndAMissingOneIsToldOnce) {
    writeFile("de/audio/shot.wav", "ton");
    const int plain = audio().playEffect2("##shot##");
    EXPECT_EQ(m_player->sound(plain).fullPath, fullPath("audio/shot.wav"));

    // The same macro must now find another file, so a path remembered from the first play would be
    // wrong.
    engine::FileUtils::getInstance().setSearchPaths({"de", ""});
    const int german = audio().playEffect2("##shot##");
    // Built by hand and not with fullPath(), so the lookup is not checked against itself.
    EXPECT_EQ(m_player->sound(german).fullPath, (m_dir / "de/audio/shot.wav").string());

    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(audio().playEffect2("audio/missing.wav"), kInvalid);
    ASSERT_EQ(m_log.size(), 2u);  // the sounds file's broken entry, then the missing sound
    EXPECT_NE(m_log[1].find("audio/missing.wav"), std::string::npos);
}
