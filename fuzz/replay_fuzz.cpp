// Replay files come from players: the reader must refuse anything malformed without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto log = InputLog::parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (log) (void)log->write();
    return 0;
}
