/*
 * Reads, writes and names the XML documents the loader works on. Files may be plain or wrapped in
 * a five-byte header with a key and a length; reading accepts both, and writing always wraps.
 * Documents made by newDoc or loadDoc are entered in a shared registry under their root node, from
 * which describeElement and isDamagedDocument learn a node's origin. The registry has no lock, so
 * its use must stay on one thread.
 */
#include "framework/loader/DocumentFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr size_t kHeaderSize = 5;

// The length is stored lowest byte first in bytes 1 to 4, hence the walk from 4 down. The data
// must hold at least the header.
uint32_t storedLength(const std::string& data) {
    uint32_t length = 0;
    for (int i = 4; i >= 1; --i) length = (length << 8) | static_cast<unsigned char>(data[i]);
    return length;
}

std::string xorBytes(const std::string& bytes, size_t from, size_t count, char key) {
    std::string out = bytes.substr(from, count);
    for (char& c : out) c = static_cast<char>(c ^ key);
    return out;
}

std::string readRaw(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Where each live document loadDoc made came from, keyed by its document node.
struct DocumentOrigin {
    std::string path;
    bool damaged = false;
};

std::unordered_map<const void*, DocumentOrigin>& documentOrigins() {
    static std::unordered_map<const void*, DocumentOrigin> origins;
    return origins;
}

const DocumentOrigin* originOf(const pugi::xml_node& node) {
    const auto& origins = documentOrigins();
    // Any node of a document leads to its entry, since the lookup goes through the root.
    const auto found = origins.find(node.root().internal_object());
    return found == origins.end() ? nullptr : &found->second;
}

// write may take only part of the bytes, so the loop continues from where it stopped. True means
// that fsync succeeded as well.
bool writeWholeAndSync(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal that arrives before anything is written interrupts the call, not the save.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        written += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::string encode(const std::string& bytes, int key) {
    // From the shared generator, not the game's random helpers: a save during a battle must not
    // move the battle's draws.
    const char k = static_cast<char>(key == 255 ? (lrand48() & 0xff) : key);
    const auto length = static_cast<uint32_t>(bytes.size());
    std::string out(kHeaderSize, '\0');
    out[0] = k;
    // A length of 300 is 0x12C and is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return out + xorBytes(bytes, 0, bytes.size(), k);
}

bool isEncodedData(const std::string& data) {
    // The sum is made in 64 bits, so a stored length near the 32-bit limit cannot wrap round and
    // match a short file.
    return data.size() >= kHeaderSize && static_cast<uint64_t>(storedLength(data)) + kHeaderSize == data.size();
}

// An empty result can mean either data without a valid header or an empty payload.
std::string decode(const std::string& data) {
    if (!isEncodedData(data)) return "";
    return xorBytes(data, kHeaderSize, storedLength(data), data[0]);
}

std::string readFromFile(const std::string& path) {
    const std::vector<uint8_t> found = engine::FileUtils::getInstance().getDataFromFile(path);
    std::string content(found.begin(), found.end());
    // The engine's file lookup goes first; the path is opened directly only when that gives
    // nothing.
    if (content.empty()) content = readRaw(path);
    return isEncodedData(content) ? decode(content) : content;
}

// Replaces the whole file; nothing is appended. The bytes go to a temporary file in the same
// folder, are synced and closed, and only then is it renamed over the target, so a failure before
// the rename leaves the old file as it was.
void appendToFile(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmpXXXXXX";
    // mkstemp writes the final name into the string, which the rename and the removal below then
    // use.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        engine::log("cannot write file '%s'", path.c_str());
        return;
    }
    const bool written = writeWholeAndSync(fd, encode(bytes, 255));
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("cannot write file '%s'", path.c_str());
        std::remove(temporary.c_str());
    }
}

std::shared_ptr<pugi::xml_document> newDoc(const std::string& path) {
    auto* doc = new pugi::xml_document;
    documentOrigins()[doc->internal_object()] = {path, false};
    // The document leaves the registry when its last owner lets go of it.
    return std::shared_ptr<pugi::xml_document>(doc, [](pugi::xml_document* owned) {
        // Must come before the delete, as the key is read from the live document and its address
        // may later be reused.
        documentOrigins().erase(owned->internal_object());
        delete owned;
    });
}

// Never returns null: a file that cannot be loaded gives an empty document. Only content that was
// read but failed to parse is marked damaged, so a missing file is not.
std::shared_ptr<pugi::xml_document> loadDoc(const std::string& path) {
    auto doc = newDoc(path);
    const std::string bytes = readFromFile(path);
    if (bytes.empty()) {
        if (!doc->load_file(path.c_str())) doc->reset();
        return doc;
    }
    const pugi::xml_parse_result parsed = doc->load_buffer(bytes.data(), bytes.size());
    if (parsed || doc->load_file(path.c_str())) return doc;
    doc->reset();
    documentOrigins()[doc->internal_object()].damaged = true;
    engine::log("cannot parce file [%s] at byte %td: %s", path.c_str(), parsed.offset, parsed.description());
    return doc;
}

std::shared_ptr<pugi::xml_document> loadDoc(const std::string& /*ignored*/, const std::string& path) {
    return loadDoc(path);
}

bool isDamagedDocument(const pugi::xml_node& node) {
    const DocumentOrigin* origin = originOf(node);
    return origin && origin->damaged;
}

// Gives text such as "[ini/a.xml] /node/children at byte 120". The file and the byte are left out
// for documents that are not in the registry.
std::string describeElement(const pugi::xml_node& element) {
    if (!element) return "(no element)";
    const DocumentOrigin* origin = originOf(element);
    std::string text = origin ? "[" + origin->path + "] " : "";
    text += element.path();
    const ptrdiff_t byte = element.offset_debug();
    if (origin && byte >= 0) text += " at byte " + std::to_string(byte);
    return text;
}

void saveDoc(const std::string& path, const pugi::xml_document& doc) {
    if (path.empty()) return;
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    appendToFile(path, text.str());
}

bool isFileExist(const std::string& path) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (files.isFileExist(path)) return true;
    // A plain name also counts as present when its packed twin exists: "ini/a.xml" is looked for
    // as "dat/a.dat". The prefix ends in "/" and the extension starts with ".", so they cannot
    // overlap and the length below cannot go negative.
    static const std::string kPlain = "ini/";
    static const std::string kPlainExt = ".xml";
    if (path.compare(0, kPlain.size(), kPlain) != 0 || !endsWith(path, kPlainExt)) return false;
    const std::string name = path.substr(kPlain.size(), path.size() - kPlain.size() - kPlainExt.size());
    return files.isFileExist("dat/" + name + ".dat");
}

// Adds the text as given, without a line break, and gives up silently if the file cannot be
// opened.
void fileLog(const std::string& text) {
    std::FILE* file = std::fopen("log.txt", "a+");
    if (!file) file = std::fopen("log.txt", "w+");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
