/*
 * Formats durations and measures the time between launches. writeCurrentTime stores a local-time
 * stamp in the user value store; the two elapsed functions read one back and compare it with the
 * present local time. Since stamps hold no year, a gap of a year or more comes out short.
 */
#include "framework/values/TimeUtils.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "framework/core/UserValueStore.h"
#include "framework/resources/LanguageHook.h"

namespace {

constexpr long kSecondsPerDay = 86400;

std::string timeWord(const char* key) { return languageString(key); }

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// dayOfYear counts from 0, as tm_yday does; the sum serves only for differences between two
// moments.
long secondsOfYear(int second, int minute, int hour, int dayOfYear) {
    return second + minute * 60L + hour * 3600L + dayOfYear * kSecondsPerDay;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm moment{};
    localtime_r(&now, &moment);
    return moment;
}

// Without a store the empty result fails the stamp's parsing, so callers get 0 elapsed seconds.
std::string storedValue(const std::string& key) {
    UserValueStore* store = userValueStore();
    if (!store) {
        engine::log("time stamp '%s': no user data store", key.c_str());
        return "";
    }
    return store->getValue(key);
}

const char* const kTimerPrefix = "score_timer";

}  // namespace

std::string formatTimeString(int seconds, bool clock) {
    if (seconds < 0) seconds = 0;
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    const int s = seconds % 60;
    // For example, 75 gives "1:15" or "1 min 15 sec", and 3675 gives "1:01:15" or "1 hr 1 min":
    // the worded form drops the seconds once there are hours.
    if (clock) {
        if (h == 0) return std::to_string(m) + ":" + twoDigits(s);
        return std::to_string(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
    }
    const std::string sec = timeWord("sec");
    const std::string min = timeWord("min");
    if (h == 0 && m == 0) return std::to_string(s) + " " + sec;
    if (h == 0) return std::to_string(m) + " " + min + " " + std::to_string(s) + " " + sec;
    return std::to_string(h) + " " + timeWord("hr") + " " + std::to_string(m) + " " + min;
}

std::string timeStampText(const std::tm& moment) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d", moment.tm_sec, moment.tm_min, moment.tm_hour, moment.tm_yday);
    return text;
}

long elapsedSecondsSince(const std::string& stamp, const std::tm& now) {
    int second = 0, minute = 0, hour = 0, day = 0;
    if (std::sscanf(stamp.c_str(), "%d-%d-%d-%d", &second, &minute, &hour, &day) != 4) return 0;
    // tm_yday runs from 0 to 365, the last only in leap years; seconds above 59 leave room for
    // leap seconds.
    if (day < 0 || day > 365 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 61) {
        return 0;
    }
    // Across a turn of the year this is negative: from 23:00 on day 364 to 01:00 on day 0 after a
    // 365-day year, adding that year's length leaves 7200. The length comes from the year before
    // now's, the one that ended.
    long elapsed = secondsOfYear(now.tm_sec, now.tm_min, now.tm_hour, now.tm_yday) -
                   secondsOfYear(second, minute, hour, day);
    // The day of the year can only go back at a turn of the year; an earlier time on the same
    // day means the clock was set back and counts as no time at all.
    if (elapsed < 0 && now.tm_yday < day) elapsed += (isLeapYear(now.tm_year + 1900 - 1) ? 366 : 365) * kSecondsPerDay;
    return elapsed < 0 ? 0 : elapsed;
}

void writeCurrentTime(const std::string& key) {
    UserValueStore* store = userValueStore();
    if (!store) {
        engine::log("time stamp '%s': no user data store", key.c_str());
        return;
    }
    // getElapsedSecondWhileOffline adds the same prefix; getElapsedTimeFromPreviosLaunch does not,
    // so it finds this stamp only when given the prefixed key.
    store->setValue(kTimerPrefix + key, timeStampText(localNow()));
}

float getElapsedSecondWhileOffline(const std::string& key) {
    // A float holds whole seconds exactly up to 16777216, about 194 days; longer spans may round
    // by a second.
    return static_cast<float>(elapsedSecondsSince(storedValue(kTimerPrefix + key), localNow()));
}

int getElapsedTimeFromPreviosLaunch(const std::string& key) {
    return static_cast<int>(elapsedSecondsSince(storedValue(key), localNow()));
}
