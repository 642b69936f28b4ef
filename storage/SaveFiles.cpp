/*
 * Names the save files below the writable path and replaces, keeps, sets aside or deletes them.
 * The paths, fixed in the constructor, are the only state. write depends on its order: the current
 * file is first kept under the previous name, then the new document takes the current name, and
 * the directory is synced last.
 */
#include "storage/SaveFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/DocumentFile.h"

namespace fs = std::filesystem;

namespace {

// The framework's atomic write names its temporary file after the target plus this.
const std::string kTemporaryMark = ".tmp";
const std::string kLinkSuffix = ".new";

// link() refuses a name that exists, so the link is made under a spare name, cleared beforehand of
// any leftover, and then renamed over the target. The target name thus never goes missing in
// between.
bool replaceByLink(const std::string& from, const std::string& to) {
    const std::string link = to + kLinkSuffix;
    ::unlink(link.c_str());
    if (::link(from.c_str(), link.c_str()) != 0) return false;
    if (::rename(link.c_str(), to.c_str()) == 0) return true;
    ::unlink(link.c_str());
    return false;
}

// Adds the time in seconds, then a counter if that name is taken: "sd.dat.aside-1700000000", then
// "sd.dat.aside-1700000000-1".
std::string unusedNameFor(const std::string& path) {
    const std::string stem = path + ".aside-" + std::to_string(std::time(nullptr));
    std::string candidate = stem;
    for (int n = 1; SaveFiles::exists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

SaveFiles::SaveFiles() {
    m_directory = engine::FileUtils::getInstance().getWritablePath();
    m_current = m_directory + "sd.dat";
    m_previous = m_directory + "sda.dat";
    m_legacyDocument = m_directory + "savedata.xml";
    m_legacyData = m_directory + "savedata.dat";
    m_legacyData2 = m_directory + "savedata2.dat";
}

// The error_code form does not throw; a path that cannot be examined counts as absent.
bool SaveFiles::exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool SaveFiles::needsMigration() const {
    return (exists(m_legacyData) || exists(m_legacyDocument)) && !exists(m_current);
}

void SaveFiles::write(const pugi::xml_document& doc) const {
    engine::FileUtils::getInstance().createDirectory(m_directory);
    // Must come before saveDoc, or the new document would be kept as the previous one and the old
    // content lost.
    keepPrevious();
    saveDoc(m_current, doc);
    syncDirectory();
}

// A rename lives in the directory, which reaches the disk only when it is synced itself.
void SaveFiles::syncDirectory() const {
    const int fd = ::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A hard link renamed over "sda.dat" keeps both names valid at every moment; where links are
// not available the content is copied through the atomic write instead.
void SaveFiles::keepPrevious() const {
    // Without a current file there is nothing to keep, and the previous file stays untouched.
    if (!exists(m_current) || replaceByLink(m_current, m_previous)) return;
    appendToFile(m_previous, readFromFile(m_current));
}

void SaveFiles::setAside(const std::string& path, const char* reason, const std::string& next) const {
    const std::string kept = unusedNameFor(path);
    std::error_code error;
    fs::rename(path, kept, error);
    if (error) {
        engine::log("user data: save file '%s' %s and cannot be set aside (%s); %s", path.c_str(), reason,
                    error.message().c_str(), next.c_str());
        return;
    }
    engine::log("user data: save file '%s' %s; set aside as '%s', %s", path.c_str(), reason, kept.c_str(), next.c_str());
}

void SaveFiles::removeLegacyFiles() const {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const std::string* path : {&m_legacyDocument, &m_legacyData, &m_legacyData2}) {
        if (exists(*path)) files.removeFile(*path);
    }
}

void SaveFiles::removeStaleTemporaries() const {
    const auto startsWith = [](const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; };
    std::error_code error;
    for (fs::directory_iterator it(m_directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().string();
        // Temporary names are matched by their beginning, so anything may follow the mark; the
        // link name is fixed and compared whole. Files set aside match neither.
        if (startsWith(name, m_current + kTemporaryMark) || startsWith(name, m_previous + kTemporaryMark) ||
            name == m_previous + kLinkSuffix) {
            // A separate error code, so that one failed deletion does not end the walk.
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}
