// One unattended run of the game, and the random-level tool around it, against shell scripts
// standing in for the game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ToolTestSupport.h"
#include "tools/GameRun.h"

namespace tools::test {
namespace {

namespace fs = std::filesystem;

class GameRunTest : public ToolTest {
protected:
    // A stand-in game: a shell script with that body.
    std::string fakeGame(const std::string& body) const {
        const std::string path = scratch("game.sh");
        // The stream is a temporary that closes at the end of the statement, so the script is
        // complete before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // These fixed values return as the arguments expected further down: hard gives --hard, seed 42
    // gives --seed 42.
    GameRun::Request request() const {
        GameRun::Request request;
        request.dataFolder = scratch("data");
        request.level = 7;
        request.hard = true;
        request.seed = 42;
        request.maxGameSeconds = 100;
        request.saveFolder = scratch("save");
        request.logFile = scratch("log.txt");
        return request;
    }
    // A file that cannot be opened reads as an empty string, which then fails the comparison in
    // the test.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const char kWon[] = R"(echo '{"level":7,"mode":"hard","result":"won","frames":600,"simulated_seconds":10.000}')";

TEST_F(GameRunTest, AnEndedBattleIsWonOrLostWithStatus0AndNoSanitizerReport) {
    // Winning alone is not enough: a sanitizer report or a status other than 0 spoils a "won".
    // Where a report and a bad status meet, as in the abort case, the report is named. Status 139
    // is 128 plus signal 11, the segmentation fault.
    const struct {
        const char* game;
        bool ended;
        const char* fault;
    } cases[] = {
        {kWon, true, ""},
        {R"(echo 'log line'; echo '{"level":7,"result":"lost","simulated_seconds":80.500}')", true, ""},
        // The watchdog stopped it.
        {R"(echo '{"level":7,"result":"timeout","simulated_seconds":100.000}'; exit 3)", false, "result \"timeout\" after 100"},
        {R"(echo 'x.cpp:3:5: runtime error: signed integer overflow'; echo '{"level":7,"result":"won"}')", false,
         "sanitizer report: x.cpp:3:5: runtime error"},
        {R"(echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; kill -ABRT $$)", false,
         "sanitizer report: ==1==ERROR: AddressSanitizer"},
        {"kill -SEGV $$", false, "exit status 139 without a summary line"},
        {R"(echo '{"level":7,"result":"won","simulated_seconds":10.000}'; exit 1)", false, "exit status 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const GameRun::Outcome outcome = GameRun(fakeGame(c.game), request()).play();
        EXPECT_EQ(outcome.ended(), c.ended);
        // The fault is cut to the length of the expected text, so only its beginning is compared
        // and an empty expectation matches whatever it says.
        EXPECT_EQ(outcome.fault().substr(0, std::string(c.fault).size()), c.fault) << outcome.fault();
    }
}

TEST_F(GameRunTest, TheGamePlaysTheLevelUnattendedWithItsOwnSaveFolder) {
    GameRun run(fakeGame("echo \"$@\" > " + scratch("arguments") + "; " + kWon), request());
    EXPECT_TRUE(run.play().ended());
    const std::string played = "--data " + scratch("data") + " --level 7 --hard --autoplay --headless --seed 42 --max-game-seconds 100";
    EXPECT_EQ(read(scratch("arguments")), played + " --save-dir " + scratch("save") + "\n");
    // A person replaying it keeps their own save.
    EXPECT_EQ(run.commandLine(), fakeGame(kWon) + " " + played);
}

// The tool itself: level k of a run comes from seed N + k, and the first level in seed order
// that does not end is written out, however many run at once.
TEST_F(GameRunTest, TheToolWritesTheFirstLevelThatDidNotEnd) {
    const struct {
        const char* game;
        int status;
        bool written;
    } cases[] = {
        {kWon, 0, false},
        {R"(echo '{"level":0,"result":"timeout","simulated_seconds":60.000}'; exit 3)", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const std::string out = scratch("failure");
        // Clears what an earlier case left, so that the folder's existence speaks for this run
        // alone.
        fs::remove_all(out);
        const std::string command = std::string(BRAKMOOR_RANDOM_LEVELS) + " --seed 5 --count 6 --jobs 3 --game " +
                                    fakeGame(c.game) + " --content " + BRAKMOOR_DATA_DIR + " --out " + out + " > " +
                                    scratch("tool.txt");
        const int status = std::system(command.c_str());
        // system() returns a wait status, from which an exit code can be taken only if the command
        // ended normally.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status) << read(scratch("tool.txt"));
        EXPECT_EQ(fs::exists(out), c.written);
        if (!c.written) continue;
        const std::string note = read(out + "/failure.txt");
        // With the second script all six levels, seeds 5 to 10, fail across three jobs. The note
        // must still name seed 5, whichever job finished first.
        EXPECT_EQ(note.rfind("seed 5: result \"timeout\"", 0), 0u) << note;
        // The note's command line names the level file written beside it.
        const size_t level = note.find("--level ");
        ASSERT_NE(level, std::string::npos);
        // Skips the 8 characters of "--level " and reads up to the next space, so "--level 12
        // --hard" would give "12".
        const std::string index = note.substr(level + 8, note.find(' ', level + 8) - level - 8);
        EXPECT_TRUE(fs::exists(out + "/ini/maps/map" + index + ".xml")) << index;
        EXPECT_NE(note.find("--data " + fs::absolute(out).string()), std::string::npos);
    }
}

TEST_F(GameRunTest, TheToolRefusesAnUnknownFeature) {
    const std::string command = std::string(BRAKMOOR_RANDOM_LEVELS) + " --without splitters,no-such-thing 2> " + scratch("err.txt");
    const int status = std::system(command.c_str());
    // Status 2 sets a refused command line apart from status 1, a level that did not end.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(read(scratch("err.txt")).find("unknown feature no-such-thing"), std::string::npos);
}

}  // namespace
}  // namespace tools::test
