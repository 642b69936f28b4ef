// Checks file paths that come from data, so descriptions cannot reach outside the game's folders.
#pragma once

#include <string>

// False (with one log line) for a path with a ".." piece, or an absolute one outside the folders
// the program itself uses: its resource roots, the writable folder and the scratch files and
// folders it declared (where tests and tools write the descriptions they load).
bool isSafeDataPath(const std::string& path);
// False (with one log line) for a name that data joins into a path but that holds a "/", a
// backslash or "..", so it cannot leave the folder it is joined to.
bool isPlainDataName(const std::string& name);
// False (with one log line) unless the name is one or more of A-Z, a-z, 0-9 and '_': names read
// from saved data (units met, windows shown) become file names and user-data keys, and a save
// may have been edited.
bool isDataKeyName(const std::string& name);
