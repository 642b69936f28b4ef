/*
 * Checks how a list of command-line words becomes a LaunchOptions value, and how environment
 * variables supply the roots and the save folder when no flag does. The tests pass parse a vector
 * of strings that starts at the first flag. A result that tests as true holds the options; a false
 * one means a refusal, with the reason in the error string if the caller gave one. Environment
 * variables belong to the whole process, so the tests that set them unset them again before they
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(LaunchOptions, DataRootsGoInOrderBeforeDataAndContent) {
    std::string error;
    auto options = LaunchOptions::parse({"--data", "/mods/a", "--level", "3", "--data", "/mods/b"}, &error);
    ASSERT_TRUE(options) << error;
    // The two --data values keep their order although --level stands between them. The data and
    // content defaults come last, so an added folder precedes the game's own in the list.
    const std::vector<std::string> expected{"/mods/a", "/mods/b", LaunchOptions::defaultDataRoot(),
                                            LaunchOptions::defaultContentRoot()};
    EXPECT_EQ(options->resourceRoots(), expected);
    EXPECT_EQ(options->level, 3);
}

TEST(LaunchOptions, ARootNamedTwiceIsSearchedAtItsFirstPlace) {
    auto options = LaunchOptions::parse({"--data", LaunchOptions::defaultDataRoot(), "--data", "/mods/a"}, nullptr);
    ASSERT_TRUE(options);
    // The flag has already put the default data root in the list, so it is not appended again:
    // three entries, not four, and /mods/a now comes after it.
    const std::vector<std::string> expected{LaunchOptions::defaultDataRoot(), "/mods/a",
                                            LaunchOptions::defaultContentRoot()};
    EXPECT_EQ(options->resourceRoots(), expected);
}

TEST(LaunchOptions, EnvironmentReplacesTheDefaultRoots) {
    ::setenv("BRAKMOOR_DATA_DIR", "/opt/brakmoor/data", 1);
    ::setenv("BRAKMOOR_CONTENT_DIR", "/opt/brakmoor/content", 1);
    const std::vector<std::string> expected{"/opt/brakmoor/data", "/opt/brakmoor/content"};
    // The variables count even without a parse call, as a default-constructed object shows. With
    // no --data given, the list is just the two defaults.
    EXPECT_EQ(LaunchOptions().resourceRoots(), expected);
    ::setenv("BRAKMOOR_CONTENT_DIR", "", 1);
    EXPECT_NE(LaunchOptions::defaultContentRoot(), "") << "an empty variable keeps the compiled-in root";
    ::unsetenv("BRAKMOOR_DATA_DIR");
    ::unsetenv("BRAKMOOR_CONTENT_DIR");
}

TEST(LaunchOptions, FlagsAndValues) {
    auto options = LaunchOptions::parse(
        {"--hard", "--autoplay", "--headless", "--screenshot", "shots", "--seed", "-42", "--frames", "90", "--speed", "2.5",
         "--islands", "1"},
        nullptr);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->hard);
    EXPECT_TRUE(options->autoplay);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->screenshotDir, "shots");
    // The value keeps its sign: a word that begins with a dash is still taken as the number when
    // --seed stands before it.
    EXPECT_EQ(options->seed, -42);
    EXPECT_EQ(options->frames, 90);
    EXPECT_FLOAT_EQ(options->speed, 2.5f);
    EXPECT_EQ(options->islands, 1);
    auto plain = LaunchOptions::parse({}, nullptr);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->seed);
    EXPECT_FALSE(plain->level);
    EXPECT_FALSE(plain->islands) << "the whole campaign";
    EXPECT_FALSE(plain->hard);
    // Speed starts at 1, not at 0, which is a value that --speed itself refuses.
    EXPECT_FLOAT_EQ(plain->speed, 1.0f);
}

TEST(LaunchOptions, TheAutoplayFlagTakesThePlayersStyleWhenOneFollows) {
    struct Case {
        Arguments arguments;
        bool smart;
    };
    // The word after --autoplay is optional. "basic" and "smart" are consumed as the style, while
    // another flag or the end of the list leaves smartAutoplay false, with autoplay true either
    // way.
    for (const Case& c : {Case{{"--autoplay"}, false}, Case{{"--autoplay", "basic"}, false},
                          Case{{"--autoplay", "smart"}, true}, Case{{"--autoplay", "smart", "--hard"}, true},
                          Case{{"--level", "2", "--autoplay", "--hard"}, false}}) {
        auto options = LaunchOptions::parse(c.arguments, nullptr);
        ASSERT_TRUE(options) << ::testing::PrintToString(c.arguments);
        EXPECT_TRUE(options->autoplay);
        EXPECT_EQ(options->smartAutoplay, c.smart) << ::testing::PrintToString(c.arguments);
    }
    // The loop has already asserted that these arguments parse, so the result is dereferenced here
    // without a check.
    auto last = LaunchOptions::parse({"--autoplay", "smart", "--hard"}, nullptr);
    EXPECT_TRUE(last->hard) << "the flag after the style is read as a flag";
    EXPECT_FALSE(LaunchOptions::parse({"--autoplay", "clever"}, nullptr)) << "any other word is no flag";
}

TEST(LaunchOptions, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        Arguments arguments;
        // A fragment the message must contain; the wording around it is free to change.
        const char* reason;
    };
    // A number must fill its whole word: "10x" and "1.5" are refused rather than cut to 10 or 1.
    // An empty string after --seed counts as a value that is no number, while --level at the end
    // of the list has no value at all. --speed answers "fast" with the same "above 0" reason as it
    // does 0 and -2.5, and has an upper limit too, so 11 fails.
    for (const Case& c : {Case{{"--level"}, "needs a value"}, Case{{"--level", "two"}, "needs a number"},
                          Case{{"--level", "-1"}, "out of range"}, Case{{"--frames", "10x"}, "needs a number"},
                          Case{{"--seed", ""}, "needs a number"}, Case{{"--fast"}, "unknown flag"},
                          Case{{"level"}, "unknown flag"}, Case{{"--save-dir", ""}, "needs a folder"},
                          Case{{"--max-game-seconds", "0"}, "at least 1"},
                          Case{{"--max-game-seconds", "1.5"}, "needs a number"},
                          Case{{"--speed", "0"}, "above 0"}, Case{{"--speed", "-2.5"}, "above 0"},
                          Case{{"--speed", "fast"}, "above 0"}, Case{{"--speed", "11"}, "at most 10"},
                          Case{{"--speed"}, "needs a value"},
                          Case{{"--islands", "0"}, "at least 1"}, Case{{"--islands", "one"}, "needs a number"},
                          // A single battle is no campaign to shorten.
                          Case{{"--islands", "1", "--level", "0"}, "--islands shortens"},
                          // A headless run that nothing would end.
                          Case{{"--headless"}, "--headless needs"},
                          Case{{"--headless", "--hard", "--seed", "3"}, "--headless needs"},
                          // Nobody plays a headless recording without the built-in player.
                          Case{{"--headless", "--record", "r"}, "--headless needs"}}) {
        // Declared inside the loop so that each row starts with an empty reason and cannot pass on
        // text left by the row before.
        std::string error;
        EXPECT_FALSE(LaunchOptions::parse(c.arguments, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LaunchOptions, AHeadlessRunNeedsSomethingThatEndsIt) {
    // The accepted counterparts of the refused headless rows above: --record passes once
    // --autoplay joins it, and --help is enough by itself.
    for (const Arguments& arguments : {Arguments{"--headless", "--autoplay"}, Arguments{"--headless", "--frames", "9"},
                                       Arguments{"--headless", "--replay", "r"},
                                       Arguments{"--headless", "--record", "r", "--autoplay"},
                                       Arguments{"--headless", "--help"}}) {
        EXPECT_TRUE(LaunchOptions::parse(arguments, nullptr)) << ::testing::PrintToString(arguments);
    }
}

TEST(LaunchOptions, HelpAndTheTimeBound) {
    auto plain = LaunchOptions::parse({}, nullptr);
    EXPECT_FALSE(plain->help);
    // 7200 seconds of game time, two hours, is the bound when the flag is absent.
    EXPECT_EQ(plain->maxGameSeconds, 7200);
    // --help does not cut the parsing short: the flag after it is still read.
    auto options = LaunchOptions::parse({"--help", "--max-game-seconds", "30"}, nullptr);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
    EXPECT_EQ(options->maxGameSeconds, 30);
}

TEST(LaunchOptions, SaveFolderComesFromTheFlagElseTheEnvironment) {
    ::setenv("BRAKMOOR_SAVE_DIR", "/srv/saves", 1);
    // The variable is looked up again for each parse, which is why the change to an empty value
    // further down takes effect.
    EXPECT_EQ(LaunchOptions::parse({}, nullptr)->saveDir, "/srv/saves");
    // The variable is still set here, so this shows that the flag wins over it.
    EXPECT_EQ(LaunchOptions::parse({"--save-dir", "/tmp/mine"}, nullptr)->saveDir, "/tmp/mine");
    ::setenv("BRAKMOOR_SAVE_DIR", "", 1);
    EXPECT_EQ(LaunchOptions::parse({}, nullptr)->saveDir, "") << "an empty variable keeps the player's folder";
    ::unsetenv("BRAKMOOR_SAVE_DIR");
}

TEST(LaunchOptions, UnattendedAndCapturingRunsSaveIntoATemporaryFolderUnlessOneIsNamed) {
    struct Case {
        Arguments arguments;
        bool temporary;
    };
    // --autoplay, --record, --screenshot and --replay each make the save temporary by themselves;
    // --headless with --frames does not. Naming a folder turns this off for --autoplay and
    // --record, but not for --replay.
    for (const Case& c : {Case{{}, false}, Case{{"--headless", "--frames", "9"}, false}, Case{{"--autoplay"}, true},
                          Case{{"--record", "r"}, true}, Case{{"--screenshot", "s"}, true},
                          Case{{"--replay", "r"}, true}, Case{{"--autoplay", "--save-dir", "d"}, false},
                          Case{{"--record", "r", "--save-dir", "d"}, false},
                          // A replay restores the save it carries, never into a named folder.
                          Case{{"--replay", "r", "--save-dir", "d"}, true}}) {
        auto options = LaunchOptions::parse(c.arguments, nullptr);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->usesTemporarySave(), c.temporary) << ::testing::PrintToString(c.arguments);
    }
}

}  // namespace
