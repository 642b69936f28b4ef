/*
 * Reads and writes the records of a legacy save container and turns one entry into an XML
 * document. loadDoc chooses the container, readFromFile walks its records with RecordReader, and
 * decode undoes each chunk's byte mapping through the inverse tables; encode and record build the
 * same layout in the other direction. Damage travels upwards as an empty string, which loadDoc
 * takes as the sign to try the plain file.
 */
#include "storage/DeprecatedCrypto.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/platform/FileUtils.h"

namespace deprecated_crypto {

namespace {

constexpr size_t kLengthSize = 4;
constexpr size_t kChunkHeaderSize = 1 + kLengthSize;

using ByteTable = std::array<uint8_t, 256>;

// The forward mappings of the old save form. They are fixed: changing one would make the old
// saves unreadable.
uint8_t mapByte(int type, uint8_t b) {
    switch (type) {
        case 1: return static_cast<uint8_t>(b ^ 0x5A);
        // Rotates left by three bits, so no bit is lost: 0x81 becomes 0x0C.
        case 2: return static_cast<uint8_t>((b << 3) | (b >> 5));
        // Wraps modulo 256: 0xF0 becomes 0x2D.
        case 3: return static_cast<uint8_t>(b + 0x3D);
        case 4: return static_cast<uint8_t>(b * 0xA7);  // odd factor, so a bijection
        default: return b;
    }
}

struct Tables {
    std::array<ByteTable, kMappingCount> forward{};
    std::array<ByteTable, kMappingCount> inverse{};
};

// Built on the first call and shared afterwards. The inverse is filled by running the forward
// mapping, which works only while each mapping is a bijection: type 1 sends 0x00 to 0x5A, so
// inverse[1][0x5A] is 0x00. Two bytes with the same image would overwrite each other's entry.
const Tables& tables() {
    static const Tables built = [] {
        Tables t;
        for (int type = 0; type < kMappingCount; ++type) {
            for (int b = 0; b < 256; ++b) {
                const uint8_t mapped = mapByte(type, static_cast<uint8_t>(b));
                t.forward[type][b] = mapped;
                t.inverse[type][mapped] = static_cast<uint8_t>(b);
            }
        }
        return t;
    }();
    return built;
}

std::string translate(const std::string& bytes, const ByteTable& table) {
    std::string out(bytes.size(), '\0');
    // The cast to uint8_t keeps the index within 0 to 255 where char is signed.
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<char>(table[static_cast<uint8_t>(bytes[i])]);
    return out;
}

// Lowest byte first: 300 gives 2C 01 00 00.
std::string lengthBytes(uint32_t length) {
    std::string out(kLengthSize, '\0');
    for (size_t i = 0; i < kLengthSize; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return out;
}

// Goes from the last byte back to the first, so the first ends up lowest. The caller must have
// checked that four bytes exist from `at`.
uint32_t readLength(const std::string& bytes, size_t at) {
    uint32_t length = 0;
    for (size_t i = kLengthSize; i > 0; --i) length = (length << 8) | static_cast<uint8_t>(bytes[at + i - 1]);
    return length;
}

// Walks the records of a legacy file, refusing any length that runs past the bytes left.
class RecordReader {
public:
    // Holds a reference only, so the string must outlive the reader.
    explicit RecordReader(const std::string& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    // The next length-prefixed chunk, or nothing when the file is damaged here.
    std::optional<std::string> next() {
        // m_at moves only after a check and so never passes the end, which keeps this unsigned
        // subtraction from wrapping.
        if (m_bytes.size() - m_at < kLengthSize) return std::nullopt;
        const uint32_t length = readLength(m_bytes, m_at);
        m_at += kLengthSize;
        if (length > m_bytes.size() - m_at) return std::nullopt;
        std::string chunk = m_bytes.substr(m_at, length);
        m_at += length;
        return chunk;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// Without a zero byte, find gives npos and substr takes the whole text.
std::string untilZero(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string readWholeFile(const std::string& path) {
    const std::vector<uint8_t> found = engine::FileUtils::getInstance().getDataFromFile(path);
    if (!found.empty()) return std::string(found.begin(), found.end());
    std::ifstream file(path, std::ios::binary);
    if (!file) return "";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// A container named by the caller wins; otherwise "ini/levels.xml" gives "dat/levels.dat", and a
// name outside "ini/" gives no container.
std::string containerFor(const std::string& file, const std::string& name) {
    if (!file.empty()) return file;
    static const std::string kPlainFolder = "ini/";
    constexpr size_t kExtensionSize = 4;  // ".xml"
    if (!startsWith(name, kPlainFolder) || name.size() < kPlainFolder.size() + kExtensionSize) return "";
    return "dat/" + name.substr(kPlainFolder.size(), name.size() - kPlainFolder.size() - kExtensionSize) + ".dat";
}

bool parse(pugi::xml_document& doc, const std::string& text) {
    return !text.empty() && doc.load_buffer(text.data(), text.size());
}

}  // namespace

std::string decode(const std::string& chunk) {
    if (chunk.size() < kChunkHeaderSize) return "";
    const auto type = static_cast<uint8_t>(chunk[0]);
    const uint32_t length = readLength(chunk, 1);
    // Bytes after the stated payload are ignored. The size test above keeps the subtraction from
    // wrapping.
    if (type >= kMappingCount || length == 0 || length > chunk.size() - kChunkHeaderSize) return "";
    return translate(chunk.substr(kChunkHeaderSize, length), tables().inverse[type]);
}

std::string encode(const std::string& bytes, int type) {
    // An unknown type falls back to identity, and the type byte written is the one really used, so
    // decode can still undo it.
    const int used = type >= 0 && type < kMappingCount ? type : 0;
    return std::string(1, static_cast<char>(used)) + lengthBytes(static_cast<uint32_t>(bytes.size())) +
           translate(bytes, tables().forward[used]);
}

// Each outer length counts the whole chunk, header included: the name "ab" has an inner length of
// 2 and an outer one of 7.
std::string record(const std::string& name, const std::string& content, int type) {
    const std::string nameChunk = encode(name, type);
    const std::string dataChunk = encode(content, type);
    return lengthBytes(static_cast<uint32_t>(nameChunk.size())) + nameChunk +
           lengthBytes(static_cast<uint32_t>(dataChunk.size())) + dataChunk;
}

std::string readFromFile(const std::string& file, const std::string& name) {
    if (file.empty()) return "";
    const std::string bytes = readWholeFile(file);
    RecordReader reader(bytes);
    while (!reader.atEnd()) {
        const std::optional<std::string> nameChunk = reader.next();
        const std::optional<std::string> dataChunk = nameChunk ? reader.next() : std::nullopt;
        if (!dataChunk) return "";
        if (untilZero(decode(*nameChunk)) == name) return untilZero(decode(*dataChunk));
    }
    return "";
}

std::shared_ptr<pugi::xml_document> loadDoc(const std::string& file, const std::string& name) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (parse(*doc, readFromFile(containerFor(file, name), name))) return doc;
    // A failed parse can leave a partial tree behind, so the reset is what makes the result truly
    // empty.
    if (!parse(*doc, readWholeFile(name))) doc->reset();
    return doc;
}

}  // namespace deprecated_crypto
