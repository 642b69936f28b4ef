// The desktop's analytics service: one line per event (UTC time, then the event's text with
// control characters escaped) appended to a local file that never grows past kCap; a full file
// becomes the one kept old file (".1") and a new one begins. Nothing leaves the machine.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class AnalyticsLog {
public:
    static constexpr std::uintmax_t kCap = 1024 * 1024;

    explicit AnalyticsLog(std::string path) : m_path(std::move(path)) {}

    // $XDG_STATE_HOME/brakmoor/analytics.log, $HOME/.local/state/brakmoor/analytics.log when
    // that is unset; empty when neither is set.
    static std::string defaultPath();
    // The text with bytes below 0x20, 0x7f and the backslash written as \xNN (\\ for "\").
    static std::string escape(const std::string& text);

    // Appends the line for `text` at `when`; a failure is told once and the event dropped.
    void append(const std::string& text, std::time_t when);
    const std::string& path() const { return m_path; }

private:
    // Moves a file that the next line would take past the cap to the old file's place.
    void rotateFor(std::uintmax_t lineSize);

    std::string m_path;
};
