// The engine's printf-style log: one line per call, to a sink tests can replace.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As log(), but a line already written in this run is not written again: for a fault that is
// met over and over (a damaged number read again for every creep made from its file), so that
// the one line naming it is not buried.
void logOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces where log lines go; an empty sink restores standard error.
void setLogSink(LogSink sink);

}  // namespace engine
