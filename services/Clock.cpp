/*
 * Time comes from a replaceable source held in a function-local static, built on first use and
 * therefore ready even during static initialisation.
 */
#include "services/Clock.h"

#include <chrono>

int64_t Clock::now() {
    if (source()) return source()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Clock::setSource(Source replacement) { source() = std::move(replacement); }

Clock::Source& Clock::source() {
    static Source installed;
    return installed;
}
