/*
 * Vets paths and names that come from data, logging each refusal.
 */
#include "framework/DataPath.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/StringUtils.h"

namespace {
// Compares whole pieces, with backslashes counted as slashes: "a\..\b" gives true, while "a..b"
// gives false.
bool hasParentPiece(std::string path) {
    for (char& ch : path) {
        if (ch == '\\') ch = '/';
    }
    std::vector<std::string> pieces;
    split(pieces, path, '/');
    for (const std::string& piece : pieces) {
        if (piece == "..") return true;
    }
    return false;
}
}  // namespace

bool isSafeDataPath(const std::string& path) {
    // The extra test counts a leading backslash as absolute whatever isAbsolutePath makes of it.
    const bool absolute = engine::FileUtils::isAbsolutePath(path) || (!path.empty() && path[0] == '\\');
    if (!absolute && !hasParentPiece(path)) return true;
    engine::log("refused data path [%s]: absolute paths and '..' pieces are not allowed", path.c_str());
    return false;
}

bool isPlainDataName(const std::string& name) {
    // Stricter than the path check: "a..b" passes there but is refused here.
    if (name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos) return true;
    engine::log("refused data name [%s]: '/' and '..' are not allowed in names", name.c_str());
    return false;
}
