/*
 * Checks the text form of an InputLog in both directions. Logs filled in by hand are written,
 * parsed and compared, and older format versions are parsed from literal text. The other half
 * feeds in broken or oversized text and expects no result plus a reason that names the fault.
 * Entries must not go back in frame or battle, so a valid log can be replayed from front to back.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/InputLog.h"
#include "engine/input/InputInjector.h"

namespace {

const std::string kHead = "brakmoor-replay 2\nseed 7\nlevel 2 hard\n";

TEST(InputLogTest, WrittenLogReadsBackTheSame) {
    InputLog log;
    log.seed = -42;
    log.level = 3;
    log.hard = true;
    // Two taps share frame 12: frames may repeat but not fall. The negative x shows that a point
    // slightly off the screen is still accepted.
    log.taps = {{12, {150.5f, 200.25f}}, {12, {10, 20}}, {300, {-5, 700}}};
    // The first value is 2^64 - 1, the largest a 64-bit hash can take; reading it through a signed
    // or floating type would fail or lose digits.
    log.hashes = {{60, 18446744073709551615ull}, {120, 1}};
    // Any bytes at all, line breaks and zeros included.
    log.saveDocument = std::string("<root a='1'>\n\0\xff</root>", 22);
    const auto read = InputLog::parse(log.write(), nullptr);
    ASSERT_TRUE(read);
    // Comparing the two texts covers every field that gets written, but a field that write left
    // out would be missing from both. The checks below catch that for the main ones.
    EXPECT_EQ(read->write(), log.write());
    EXPECT_EQ(read->seed, -42);
    EXPECT_TRUE(read->hard);
    EXPECT_EQ(read->saveDocument, log.saveDocument);
    ASSERT_EQ(read->taps.size(), 3u);
    EXPECT_FLOAT_EQ(read->taps[0].point.x, 150.5f);
}

TEST(InputLogTest, APersonsInputAndTheFrameSizeReadBackTheSame) {
    using Kind = engine::InputInjector::Input::Kind;
    InputLog log;
    log.frameSize = {1920, 1080};
    auto touch = [](long frame, Kind kind, std::vector<engine::InputInjector::Finger> fingers) {
        InputLog::Input entry;
        entry.frame = frame;
        entry.input.kind = kind;
        entry.input.fingers = std::move(fingers);
        return entry;
    };
    log.inputs.push_back(touch(5, Kind::TouchesBegan, {{0, {10.5f, 20}}, {1, {300, 40.25f}}}));
    log.inputs.push_back(touch(6, Kind::TouchesMoved, {{0, {12, 21}}}));
    log.inputs.push_back(touch(9, Kind::TouchesCancelled, {{0, {0, 0}}, {1, {0, 0}}}));
    InputLog::Input key;
    // The same frame as the cancelled touch before it: input of different kinds may fall on one
    // frame, and its order is kept.
    key.frame = 9;
    key.input.kind = Kind::KeyReleased;
    key.input.key = engine::KeyCode::BACK;
    log.inputs.push_back(key);
    InputLog::Input wheel;
    wheel.frame = 30;
    wheel.input.kind = Kind::Scroll;
    wheel.input.scroll = {0, -3};
    wheel.input.cursorFromTop = {640, 100};
    log.inputs.push_back(wheel);
    const auto read = InputLog::parse(log.write(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->write(), log.write());
    EXPECT_EQ(read->frameSize.width, 1920);
    // Three touches, a key and a wheel turn share one list, so the indexes below also check the
    // order across kinds.
    ASSERT_EQ(read->inputs.size(), 5u);
    EXPECT_EQ(read->inputs[0].input.fingers.size(), 2u);
    EXPECT_FLOAT_EQ(read->inputs[0].input.fingers[1].location.y, 40.25f);
    EXPECT_EQ(read->inputs[3].input.key, engine::KeyCode::BACK);
    EXPECT_EQ(read->inputs[4].input.cursorFromTop, engine::Vec2(640, 100));
}

TEST(InputLogTest, AFirstVersionFileReadsAsABattleFromAFreshSave) {
    const auto read = InputLog::parse("brakmoor-replay 1\nseed 7\nlevel 2 hard\ntap 12 1 2\nhash 60 5\n", nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level, 2);
    EXPECT_EQ(read->taps.size(), 1u);
    EXPECT_EQ(read->saveDocument, "");
}

// A campaign's hashes go battle by battle, each battle counting its frames from its own start;
// the pinned wall clock comes back too. A third-version file still reads as a battle.
TEST(InputLogTest, ACampaignLogReadsBackBattleByBattle) {
    InputLog log;
    log.campaign = true;
    log.seed = 3;
    log.clock = 1798000000;
    // The third number is the battle. Frames fall from 120 to 60 as battle 1 begins, which is
    // allowed only because the battle changed, and battle 2 is left out to show that the numbers
    // may have gaps.
    log.hashes = {{60, 11, 0}, {120, 12, 0}, {60, 21, 1}, {60, 41, 3}};
    const auto read = InputLog::parse(log.write(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->campaign);
    EXPECT_EQ(read->clock, 1798000000);
    ASSERT_EQ(read->hashes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read->hashes[i].battle, log.hashes[i].battle) << i;
        EXPECT_EQ(read->hashes[i].frame, log.hashes[i].frame) << i;
        EXPECT_EQ(read->hashes[i].value, log.hashes[i].value) << i;
    }
    // The older text has neither a campaign line nor a clock, so both fields must keep their
    // defaults.
    const auto third = InputLog::parse("brakmoor-replay 3\nseed 7\nlevel 1 normal\nhash 60 5\n", nullptr);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->campaign);
    EXPECT_EQ(third->clock, 0);
}

TEST(InputLogTest, FilesThatLeaveTheBoundsOrDoNotParseAreRefusedWithAReason) {
    // The reason is only a part of the expected message, so a row can also pin the line number
    // where that matters. Rows break one rule each: the long touch row, for example, has eleven
    // different fingers, 0 to 10, each well formed, and fails only by their number.
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "not a brakmoor replay"},
        {"brakmoor-replay 9\n", "not a brakmoor replay"},
        {kHead + "tap 10 1 2\ntap 9 1 2\n", "line 5: bad tap"},             // frames go down
        {kHead + "tap -1 1 2\n", "bad tap"},                               // negative frame
        {kHead + "tap 99999999999 1 2\n", "bad tap"},                      // beyond the last frame
        {kHead + "tap 10 1e9 2\n", "bad tap"},                             // far off screen
        {kHead + "tap 10 nan 2\n", "bad tap"},
        {kHead + "tap 10 1\n", "bad tap"},
        {kHead + "tap 10 1 2 3\n", "trailing text"},
        {kHead + "hash 60 x\n", "bad hash"},
        {kHead + "jump 1\n", "unknown entry"},
        {kHead + "touch 5 began 0 1\n", "bad touch"},                      // a finger cut short
        {kHead + "touch 5 began 0 1 2 0 3 4\n", "bad touch"},              // one finger twice
        {kHead + "touch 5 began\n", "bad touch"},                          // no finger
        {kHead + "touch 5 pressed 0 1 2\n", "bad touch"},
        {kHead + "touch 5 began 0 1 2x\n", "bad touch"},
        {kHead + "touch 5 began 1001 1 2\n", "bad touch"},
        {kHead + "touch 9 began 0 1 2\ntouch 8 ended 0 1 2\n", "line 5: bad touch"},
        {kHead + "touch 5 began 0 1 2 1 1 2 2 1 2 3 1 2 4 1 2 5 1 2 6 1 2 7 1 2 8 1 2 9 1 2 10 1 2\n", "bad touch"},
        {kHead + "key 5 pressed 999\n", "bad key"},
        {kHead + "key 5 began 1\n", "bad key"},
        {kHead + "wheel 5 0 nan 1 2\n", "bad wheel"},
        {kHead + "size 0 768\n", "bad size"},
        {kHead + "size 1366 100000\n", "bad size"},
        {kHead + "save 3c7\n", "bad save"},                                 // half a byte
        {kHead + "save 3g\n", "bad save"},
        {kHead + "save\n", "bad save"},
        {kHead + "battle 1\n", "bad battle"},                              // not a campaign
        {"brakmoor-replay 4\ncampaign\nbattle 2\nbattle 1\n", "line 4: bad battle"},   // battles go down
        {"brakmoor-replay 4\ncampaign\nbattle 1001\n", "bad battle"},
        {"brakmoor-replay 4\ncampaign\nbattle 0\nhash 60 1\nhash 59 2\n", "bad hash"},
        {kHead + "clock -5\n", "bad clock"},
        {"brakmoor-replay 1\nlevel 5000 normal\n", "bad level"},
        {"brakmoor-replay 1\nlevel 1 easy\n", "unknown mode"},
        {"brakmoor-replay 1\n" + std::string(InputLog::kMaxFileSize, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so that the reason of an earlier row cannot satisfy the
        // search below.
        std::string error;
        // The text is cut to 60 characters in the message because the last row is longer than
        // kMaxFileSize.
        EXPECT_FALSE(InputLog::parse(c.text, &error)) << c.text.substr(0, 60);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(InputLogTest, TooManyEntriesAreRefused) {
    std::string text = kHead;
    // The <= makes one entry more than allowed. All taps are valid and on the same frame, so
    // nothing but their number can be refused, and the lines are short to stay clear of the file
    // size limit.
    for (size_t i = 0; i <= InputLog::kMaxEntries; ++i) text += "tap 1 1 1\n";
    std::string error;
    EXPECT_FALSE(InputLog::parse(text, &error));
    EXPECT_NE(error.find("too many entries"), std::string::npos);
}

TEST(InputLogTest, MissingFileIsReported) {
    std::string error;
    // A file that cannot be opened is reported like a parse error: no result, and the reason in
    // the string.
    EXPECT_FALSE(InputLog::read("/nonexistent/brakmoor.replay", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
