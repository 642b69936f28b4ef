/*
 * Resolves relative file names against search paths and resource roots, then reads the files
 * whole; both public readers go through readWhole, which relies on fullPathForFilename. Writing,
 * removing and directory calls bypass that lookup and use the path as given. One shared instance
 * holds the roots, search paths and writable path, and each method that changes them also raises
 * the generation counter. File system failures in lookups and writes come back as empty or false
 * results.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const fs::path& path) {
    // The error_code overload reports failure as false instead of throwing, so an inaccessible
    // path simply counts as no file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    m_roots.clear();
    // One empty entry, not an empty list: the lookup loops over search paths, so with none no
    // relative name would ever be found.
    m_searchPaths = {""};
    m_writablePath = defaultWritablePath();
    m_scratchPaths.clear();
    ++m_generation;
}

void FileUtils::addScratchPath(const std::string& path) {
    // Duplicates are matched by exact text, so "tmp" and "tmp/" are two entries. The generation
    // stays as it is because scratch paths take no part in lookups.
    if (std::find(m_scratchPaths.begin(), m_scratchPaths.end(), path) == m_scratchPaths.end())
        m_scratchPaths.push_back(path);
}

std::string FileUtils::defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over like an unset one, which keeps that choice
    // independent of the working directory.
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute())
        return withTrailingSlash((fs::path(dataHome) / "brakmoor").string());
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return withTrailingSlash((base / ".local" / "share" / "brakmoor").string());
}

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
    m_roots = std::move(roots);
    ++m_generation;
}

void FileUtils::addResourceRootFront(const std::string& root) {
    m_roots.insert(m_roots.begin(), root);
    ++m_generation;
}

void FileUtils::setSearchPaths(std::vector<std::string> searchPaths) {
    m_searchPaths = std::move(searchPaths);
    ++m_generation;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return fs::path(path).is_absolute(); }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    // No roots means names resolve against the working directory.
    static const std::vector<std::string> workingDirectory{""};
    const std::vector<std::string>& roots = m_roots.empty() ? workingDirectory : m_roots;
    // With search paths {"ru", ""} and roots {"mod", "data"}, "a.png" is tried as mod/ru/a.png,
    // data/ru/a.png, mod/a.png, then data/a.png.
    for (const std::string& searchPath : m_searchPaths) {
        for (const std::string& root : roots) {
            std::error_code error;
            // An empty root or search path adds nothing to the join. Normalising works on the text
            // alone: "." and ".." are folded without consulting symbolic links.
            fs::path candidate = fs::absolute(fs::path(root) / searchPath / filename, error).lexically_normal();
            if (isRegularFile(candidate)) return candidate.string();
        }
    }
    return {};
}

std::string FileUtils::readWhole(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes = readWhole(filename);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const { return readWhole(filename); }

bool FileUtils::writeBytes(const char* bytes, size_t length, const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes, static_cast<std::streamsize>(length));
    if (!out) {
        log("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    // Removing a path that does not exist gives false, since remove reports whether it deleted
    // something.
    return fs::remove(path, error) && !error;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) log("FileUtils: cannot create directory %s: %s", path.c_str(), error.message().c_str());
    // The result rests on what exists now, so a directory that was already there counts as
    // success, while a regular file of that name does not.
    return isDirectoryExist(path);
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = withTrailingSlash(path);
    ++m_generation;
}

}  // namespace engine
