/*
 * Checks how durations are turned into text and how stored time stamps are turned back into
 * elapsed seconds. Most cases pass in a fixed moment, so they do not depend on the clock; the last
 * test writes the real time through a value store in memory.
 */
#include <gtest/gtest.h>

#include "framework/resources/LanguageHook.h"
#include "framework/values/TimeUtils.h"
#include "tests/support/MemoryValueStore.h"

namespace {

// Month and day of month stay zero, as the day of the year carries the date. The year is needed to
// know how long the previous year was.
std::tm moment(int yday, int hour, int minute, int second, int year = 2026) {
    std::tm t{};
    t.tm_yday = yday;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_year = year - 1900;
    return t;
}

}  // namespace

TEST(FormatTimeString, ClockAndWords) {
    struct Case {
        int seconds;
        bool clock;
        const char* expected;
    };
    // 3907 is 1 h, 5 min and 7 s. The clock form shows all three, the word form stops after the
    // two largest units. Negative time reads as zero.
    const Case cases[] = {
        {0, true, "0:00"},       {307, true, "5:07"},        {3907, true, "1:05:07"},
        {36000, true, "10:00:00"}, {59, false, "59 sec"},      {307, false, "5 min 7 sec"},
        {3907, false, "1 hr 5 min"}, {-5, true, "0:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTimeString(c.seconds, c.clock), c.expected) << c.seconds;
    }
}

TEST(FormatTimeString, WordsGoThroughTheLanguage) {
    setLanguageStringFunction([](const std::string& key) { return "<" + key + ">"; });
    EXPECT_EQ(formatTimeString(3907, false), "1 <hr> 5 <min>");
    EXPECT_EQ(formatTimeString(61, false), "1 <min> 1 <sec>");
    // The hook is global, so it has to be removed here or later tests would get bracketed words.
    setLanguageStringFunction(nullptr);
    EXPECT_EQ(formatTimeString(1, false), "1 sec");
}

TEST(TimeStamps, StoredFormAndElapsedSeconds) {
    // The order is second, minute, hour, day of year. No year is stored.
    EXPECT_EQ(timeStampText(moment(45, 13, 5, 9)), "9-5-13-45");
    struct Case {
        const char* name;
        std::string stamp;
        std::tm now;
        long expected;
    };
    // A later stored day means the year has turned: day 364 is the last of 2025 and day 365 the
    // last of 2024, so both cases give one hour before midnight and one after. An earlier hour on
    // the same day is a clock set back and gives 0.
    const Case cases[] = {
        {"same day", "0-0-10-100", moment(100, 11, 1, 1), 3661},
        {"days later", "30-59-23-10", moment(12, 0, 0, 0), 86400 + 30},
        {"nothing stored", "", moment(1, 0, 0, 0), 0},
        {"damaged", "garbage", moment(1, 0, 0, 0), 0},
        {"out of range", "0-0-0-400", moment(1, 0, 0, 0), 0},
        // Stored on 31 December 23:00, read on 1 January 01:00: two hours, never negative.
        {"turn of a year", "0-0-23-364", moment(0, 1, 0, 0, 2026), 2 * 3600},
        {"turn of a leap year", "0-0-23-365", moment(0, 1, 0, 0, 2025), 2 * 3600},
        {"clock set back", "0-0-12-0", moment(0, 11, 0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elapsedSecondsSince(c.stamp, c.now), c.expected) << c.name;
    }
}

TEST(TimeStamps, KeptInTheUserData) {
    MemoryValueStore store;
    setUserValueStore(&store);
    EXPECT_EQ(getElapsedSecondWhileOffline("chest"), 0.f);
    writeCurrentTime("chest");
    ASSERT_EQ(store.values.count("score_timerchest"), 1u);
    EXPECT_LE(getElapsedSecondWhileOffline("chest"), 1.f);
    // The launch timer reads its key without the "score_timer" prefix, so the stamp is copied
    // under a bare name.
    store.values["launch"] = store.values["score_timerchest"];
    EXPECT_LE(getElapsedTimeFromPreviosLaunch("launch"), 1);
    EXPECT_EQ(getElapsedTimeFromPreviosLaunch("chest"), 0);  // no prefix for this one
    setUserValueStore(nullptr);
    EXPECT_EQ(getElapsedSecondWhileOffline("chest"), 0.f);
}
