/*
 * Points the engine's writable path at the save folder and ties a temporary folder's life to an
 * object. The path lives in the engine singleton, so choose the folder before reading or writing a
 * document. m_temporary names only a folder to delete; it stays empty for a named or default
 * folder, whose destructor then does nothing.
 */
#include "app/SaveFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/DocumentFile.h"
#include "storage/SaveFiles.h"

namespace fs = std::filesystem;

SaveFolder::~SaveFolder() {
    if (m_temporary.empty()) return;
    std::error_code error;
    fs::remove_all(m_temporary, error);
}

SaveFolder::SaveFolder(SaveFolder&& other) noexcept : m_temporary(std::exchange(other.m_temporary, {})) {}

// The swap hands this object's old folder to `other`, whose destructor removes it.
SaveFolder& SaveFolder::operator=(SaveFolder&& other) noexcept {
    std::swap(m_temporary, other.m_temporary);
    return *this;
}

SaveFolder SaveFolder::named(const std::string& path) {
    engine::FileUtils::getInstance().setWritablePath(path);
    return {};
}

SaveFolder SaveFolder::temporary() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "brakmoor-save-XXXXXX").string();
    SaveFolder folder;
    // The error test comes first, so nothing is created when the system has no temporary
    // directory. mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (error || !::mkdtemp(pattern.data())) {
        engine::log("brakmoor: cannot make a temporary save folder from '%s'; using %s", pattern.c_str(),
                    engine::FileUtils::getInstance().getWritablePath().c_str());
        return folder;
    }
    folder.m_temporary = pattern;
    engine::FileUtils::getInstance().setWritablePath(pattern);
    return folder;
}

std::string SaveFolder::readDocument() {
    const std::string path = SaveFiles().current();
    return SaveFiles::exists(path) ? readFromFile(path) : std::string();
}

void SaveFolder::writeDocument(const std::string& text) {
    engine::FileUtils::getInstance().createDirectory(engine::FileUtils::getInstance().getWritablePath());
    appendToFile(SaveFiles().current(), text);
}
