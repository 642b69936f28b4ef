// Helpers shared by the framework harnesses: a silent log and a guard against names of device files.
#pragma once

#include <string>

#include "engine/Log.h"

namespace fuzz {

// Loader inputs name files; device and process files could block a read for ever.
inline bool namesSystemFiles(const std::string& text) {
    for (const char* prefix : {"/dev", "/proc", "/sys"}) {
        if (text.find(prefix) != std::string::npos) return true;
    }
    return false;
}

inline void silenceLog() {
    static const bool silenced = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzz
