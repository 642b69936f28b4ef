// Durations as text and the time stamps kept in the user data between launches.
#pragma once

#include <ctime>
#include <string>

// clock: "M:SS" or "H:MM:SS"; otherwise "S sec", "M min S sec" or "H hr M min" with translated words.
std::string formatTimeString(int seconds, bool clock);

// The stored form of a moment: "%d-%d-%d-%d" of second, minute, hour and day of the year.
std::string timeStampText(const std::tm& moment);
// Seconds from the stored stamp to `now`; 0 for an empty or damaged stamp. The stamp holds no
// year: a day of the year that went back is taken as a turn of the year; what stays negative is 0.
long elapsedSecondsSince(const std::string& stamp, const std::tm& now);

// Stores the current local time under "score_timer" + key in the user data.
void writeCurrentTime(const std::string& key);
// Seconds since writeCurrentTime(key); 0 when nothing is stored.
float getElapsedSecondWhileOffline(const std::string& key);
// Seconds since the stamp stored under `key` itself; 0 when nothing is stored.
int getElapsedTimeFromPreviosLaunch(const std::string& key);
