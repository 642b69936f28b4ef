#include <gtest/gtest.h>

#include <string>

#include "app/InputLog.h"

namespace {

const std::string kHead = "brakmoor-replay 2\nseed 7\nlevel 2 hard\n";

TEST(InputLogTest, WrittenLogReadsBackTheSame) {
    InputLog log;
    log.seed = -42;
    log.level = 3;
    log.hard = true;
    log.taps = {{12, {150.5f, 200.25f}}, {12, {10, 20}}, {300, {-5, 700}}};
    log.hashes = {{60, 18446744073709551615ull}, {120, 1}};
    // Any bytes at all, line breaks and zeros included.
    log.saveDocument = std::string("<root a='1'>\n\0\xff</root>", 22);
    const auto read = InputLog::parse(log.write(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->write(), log.write());
    EXPECT_EQ(read->seed, -42);
    EXPECT_TRUE(read->hard);
    EXPECT_EQ(read->saveDocument, log.saveDocument);
    ASSERT_EQ(read->taps.size(), 3u);
    EXPECT_FLOAT_EQ(read->taps[0].point.x, 150.5f);
}

TEST(InputLogTest, AFirstVersionFileReadsAsABattleFromAFreshSave) {
    const auto read = InputLog::parse("brakmoor-replay 1\nseed 7\nlevel 2 hard\ntap 12 1 2\nhash 60 5\n", nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level, 2);
    EXPECT_EQ(read->taps.size(), 1u);
    EXPECT_EQ(read->saveDocument, "");
}

TEST(InputLogTest, FilesThatLeaveTheBoundsOrDoNotParseAreRefusedWithAReason) {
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
        {kHead + "save 3c7\n", "bad save"},                                 // half a byte
        {kHead + "save 3g\n", "bad save"},
        {kHead + "save\n", "bad save"},
        {"brakmoor-replay 1\nlevel 5000 normal\n", "bad level"},
        {"brakmoor-replay 1\nlevel 1 easy\n", "unknown mode"},
        {"brakmoor-replay 1\n" + std::string(InputLog::kMaxFileSize, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputLog::parse(c.text, &error)) << c.text.substr(0, 60);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(InputLogTest, TooManyEntriesAreRefused) {
    std::string text = kHead;
    for (size_t i = 0; i <= InputLog::kMaxEntries; ++i) text += "tap 1 1 1\n";
    std::string error;
    EXPECT_FALSE(InputLog::parse(text, &error));
    EXPECT_NE(error.find("too many entries"), std::string::npos);
}

TEST(InputLogTest, MissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(InputLog::read("/nonexistent/brakmoor.replay", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
