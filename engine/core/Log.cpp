/*
 * Formats a printf-style call into one string and hands it to a single process-wide sink, or to
 * standard error with a newline added while that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <vector>

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string formatLine(const char* format, va_list args) {
    // Measuring uses up the argument list it is given, so the first vsnprintf gets a copy and args
    // stays fresh for the second.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    return line;
}

void write(const std::string& line) {
    if (currentSink()) currentSink()(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    write(line);
}

void logOnce(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    static std::set<std::string> written;
    // The key is the formatted text, not the format: the same call with different arguments still
    // writes each distinct line once.
    if (written.insert(line).second) write(line);
}

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

}  // namespace engine
