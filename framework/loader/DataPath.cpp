/*
 * Decides whether text taken from data may serve as a path, as a name joined into a path, or as a
 * key. A path is first searched for parent pieces; an absolute one is then normalised and compared
 * with the folders the engine reports at that moment. Each refusal is logged with the text that
 * caused it.
 */
#include "framework/loader/DataPath.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Only a whole ".." piece counts: "a/../b" is caught, while "a..b" and "..." pass, having other
// characters next to the dots.
bool hasParentPiece(const std::string& path) {
    for (size_t at = path.find(".."); at != std::string::npos; at = path.find("..", at + 1)) {
        const bool starts = at == 0 || path[at - 1] == '/' || path[at - 1] == '\\';
        const bool ends = at + 2 == path.size() || path[at + 2] == '/' || path[at + 2] == '\\';
        if (starts && ends) return true;
    }
    return false;
}

std::vector<fs::path> programFolders() {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<fs::path> folders;
    std::error_code error;
    for (const std::string& root : files.getResourceRoots()) folders.push_back(fs::absolute(root, error));
    // Without roots, names resolve against the working directory.
    if (files.getResourceRoots().empty()) folders.push_back(fs::current_path(error));
    if (!files.getWritablePath().empty()) folders.emplace_back(files.getWritablePath());
    for (const std::string& scratch : files.getScratchPaths()) folders.emplace_back(scratch);
    return folders;
}

// Compares whole pieces, not characters, so "/data/game2/x" is not inside "/data/game". An empty
// folder is turned away first, since it would match every path.
bool isInside(const fs::path& path, fs::path folder) {
    folder = folder.lexically_normal();
    if (folder.empty()) return false;
    // "/tmp/" names the folder "/tmp": its empty last piece would match nothing.
    if (folder.filename().empty()) folder = folder.parent_path();
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

bool isInsideProgramFolder(const std::string& path) {
    const fs::path normal = fs::path(path).lexically_normal();
    const std::vector<fs::path> folders = programFolders();
    return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) { return isInside(normal, folder); });
}

}  // namespace

bool isSafeDataPath(const std::string& path) {
    // A leading backslash counts as absolute too, whatever the platform's own test says.
    const bool absolute = engine::FileUtils::isAbsolutePath(path) || (!path.empty() && path[0] == '\\');
    if (!hasParentPiece(path) && (!absolute || isInsideProgramFolder(path))) return true;
    engine::log("refused data path [%s]: '..' pieces and absolute paths outside the game's folders are not allowed",
                path.c_str());
    return false;
}

bool isPlainDataName(const std::string& name) {
    if (name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos) return true;
    engine::log("refused data name [%s]: '/' and '..' are not allowed in names", name.c_str());
    return false;
}

bool isDataKeyName(const std::string& name) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    // The empty name needs its own test, because all_of is true for an empty range.
    if (!name.empty() && std::all_of(name.begin(), name.end(), plain)) return true;
    engine::log("refused name [%s]: a name from saved data holds only letters, digits and '_'", name.c_str());
    return false;
}
