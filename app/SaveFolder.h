// The folder a run keeps its save files in: one named on the command line, the player's own, or
// a fresh temporary one that is removed again when the run ends.
#pragma once

#include <string>

class SaveFolder {
public:
    // Leaves the engine's default folder ($XDG_DATA_HOME/brakmoor).
    SaveFolder() = default;
    ~SaveFolder();
    SaveFolder(SaveFolder&& other) noexcept;
    SaveFolder& operator=(SaveFolder&& other) noexcept;
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Saves go to `path` from now on; the folder is kept.
    static SaveFolder named(const std::string& path);
    // Saves go to a fresh empty folder under the system's temporary directory, removed with
    // this object. Falls back to the default folder, with a log line, when none can be made.
    static SaveFolder temporary();

    // The current save document as the game reads it (without its container); empty when
    // there is none.
    static std::string readDocument();
    // Makes `text` the current save document, as the game would have written it.
    static void writeDocument(const std::string& text);

private:
    std::string m_temporary;
};
