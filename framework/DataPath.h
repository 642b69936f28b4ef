// Checks file paths that come from data, so descriptions cannot reach outside the data folders.
#pragma once

#include <string>

// False (with one log line) for an absolute path or one with a ".." piece.
bool isSafeDataPath(const std::string& path);
// False (with one log line) for a name that data joins into a path but that holds a "/", a
// backslash or "..", so it cannot leave the folder it is joined to.
bool isPlainDataName(const std::string& name);
