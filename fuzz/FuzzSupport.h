// Helpers shared by the harnesses: a silent log, a guard against names of device files and a
// scratch data folder in front of the game's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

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

// This process's scratch folder; on first use it goes in front of the game's data/, saves go
// below it (never to the player's folder) and the log falls silent.
inline const std::string& dataScratchRoot() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brakmoor_data_fuzz_" + std::to_string(::getpid()));
    static const std::string root = [] {
        std::filesystem::create_directories(folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({folder.string(), BRAKMOOR_FUZZ_DATA_DIR});
        files.setWritablePath((folder / "save").string());
        silenceLog();
        return folder.string() + "/";
    }();
    return root;
}

// Writes `content` as the data file `relative` (for example "ini/maps/map0.xml"), which then
// hides the game's own file of that name.
inline void writeDataFile(const std::string& relative, const std::string& content) {
    const std::filesystem::path path = dataScratchRoot() + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace fuzz
