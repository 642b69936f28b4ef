/*
 * Sends three messages three times into a captured log and expects five lines from nine calls:
 * each formatted logOnce text once, the plain log text every time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(LogTest, LogOnceWritesEachLineOfARunOnce) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    for (int i = 0; i < 3; ++i) {
        // The format is shared with the next call, so the finished text must decide what counts as
        // a repeat.
        engine::logOnce("file [%s] is damaged", "a.xml");
        engine::logOnce("file [%s] is damaged", "b.xml");
        engine::log("every time");
    }
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"file [a.xml] is damaged", "file [b.xml] is damaged", "every time",
                                               "every time", "every time"}));
}

}  // namespace
