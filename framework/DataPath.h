// Checks file paths that come from data, so descriptions cannot reach outside the data folders.
#pragma once

#include <string>

// False (with one log line) for an absolute path or one with a ".." piece.
bool isSafeDataPath(const std::string& path);
