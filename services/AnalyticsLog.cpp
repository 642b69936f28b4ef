/*
 * Turns an event into one escaped, time-stamped line and appends it to the log, opening and
 * closing the file for every event. The line is built first because rotation needs its final
 * length, and rotation comes before the open so that the stream writes to the new file and not the
 * renamed one.
 */
#include "services/AnalyticsLog.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

std::string AnalyticsLog::defaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path folder;
    if (state && *state) {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local/state";
    } else {
        return "";
    }
    return (folder / "brakmoor/analytics.log").string();
}

std::string AnalyticsLog::escape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would compare as
        // negative and be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Backslash, x, two hex digits and the terminating zero: a tab becomes \x09.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void AnalyticsLog::append(const std::string& text, std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line = std::string(stamp) + " " + escape(text) + "\n";
    std::error_code error;
    fs::create_directories(fs::path(m_path).parent_path(), error);
    rotateFor(line.size());
    std::ofstream file(m_path, std::ios::app | std::ios::binary);
    if (!(file << line)) engine::logOnce("analytics: cannot write %s; events are dropped", m_path.c_str());
}

void AnalyticsLog::rotateFor(std::uintmax_t lineSize) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(m_path, error);
    // A size that cannot be read, as before the first event, means nothing to move. A line that
    // fills the file exactly to kCap still fits.
    if (error || size + lineSize <= kCap) return;
    fs::rename(m_path, m_path + ".1", error);
    if (error) engine::logOnce("analytics: cannot rotate %s: %s", m_path.c_str(), error.message().c_str());
}
