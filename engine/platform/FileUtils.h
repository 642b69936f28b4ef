// File access for the game: resolves relative names through resource roots and search
// paths, reads and writes whole files, and knows the writable directory for save files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A relative name is looked up as `root/searchPath/name`: search paths in order form the
// outer loop and resource roots in order the inner one, so the language folder of any root
// wins over the plain file of every root. Absolute names are used as they are. Nothing is
// cached: a file added or removed is seen at the next lookup, and new search paths take
// effect at once. Callers that memoise lookups key them on getGeneration(), which changes with
// every change of roots, search paths or writable path.
class FileUtils {
public:
    static FileUtils& getInstance();
    // Back to the start state: no roots (names resolve against the working directory),
    // the single search path "", the default writable path.
    void reset();

    // Folders searched in order; folders named on the command line go before the game's data/.
    void setResourceRoots(std::vector<std::string> roots);
    void addResourceRootFront(const std::string& root);
    const std::vector<std::string>& getResourceRoots() const { return m_roots; }

    // Relative paths below every root, looked up in order ("" is the root itself).
    // Setting them leaves the roots alone.
    void setSearchPaths(std::vector<std::string> searchPaths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The absolute path of the first existing regular file for `filename`, or empty.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }
    static bool isAbsolutePath(const std::string& path);

    // Whole file through the lookup; empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Writes, removes and directory calls take the path as given (usually below the
    // writable path); they never search. Writing replaces the file.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the directory and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    // Where save files go, always ending in '/'. Defaults to $XDG_DATA_HOME/brakmoor/,
    // or ~/.local/share/brakmoor/; the directory is not created until someone asks.
    const std::string& getWritablePath() const { return m_writablePath; }
    void setWritablePath(const std::string& path);

    // Folders (or single files) besides the roots and the writable path that the program
    // itself writes data into and reads back (a test's or a tool's scratch files), so paths
    // into them are the program's own and not something a description made up. Cleared by reset().
    void addScratchPath(const std::string& path);
    const std::vector<std::string>& getScratchPaths() const { return m_scratchPaths; }

    // Counts the changes of roots, search paths and writable path (reset included), so a
    // memoised lookup knows when it may resolve differently.
    uint64_t getGeneration() const { return m_generation; }

private:
    FileUtils();
    static std::string defaultWritablePath();
    std::string readWhole(const std::string& filename) const;
    bool writeBytes(const char* bytes, size_t length, const std::string& path) const;

    std::vector<std::string> m_roots;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    std::vector<std::string> m_scratchPaths;
    uint64_t m_generation = 0;
};

}  // namespace engine
