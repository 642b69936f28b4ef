#include "app/InputLog.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kHeader = "brakmoor-replay 2";
constexpr const char* kFirstHeader = "brakmoor-replay 1";
constexpr const char* kHexDigits = "0123456789abcdef";

bool fail(std::string* error, const std::string& reason, int line) {
    if (error) *error = "replay line " + std::to_string(line) + ": " + reason;
    return false;
}

bool validFrame(long frame, long previous) { return frame >= previous && frame <= InputLog::kMaxFrame; }

bool validPoint(const engine::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= InputLog::kMaxCoordinate &&
           std::fabs(p.y) <= InputLog::kMaxCoordinate;
}

std::string toHex(const std::string& bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 15];
    }
    return hex;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

bool fromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]), low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

// Reads one body line into the log; false with a reason when it does not parse or leaves the bounds.
bool parseLine(InputLog& log, const std::string& text, int line, std::string* error) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    std::string rest;
    if (word == "seed") {
        if (!(in >> log.seed)) return fail(error, "bad seed", line);
    } else if (word == "level") {
        std::string mode;
        if (!(in >> log.level >> mode) || log.level < 0 || log.level > InputLog::kMaxLevel) return fail(error, "bad level", line);
        if (mode != "normal" && mode != "hard") return fail(error, "unknown mode [" + mode + "]", line);
        log.hard = mode == "hard";
    } else if (word == "save") {
        std::string hex;
        if (!(in >> hex) || !fromHex(hex, log.saveDocument)) return fail(error, "bad save", line);
    } else if (word == "tap") {
        InputLog::Tap tap;
        const long previous = log.taps.empty() ? 0 : log.taps.back().frame;
        if (!(in >> tap.frame >> tap.point.x >> tap.point.y) || !validFrame(tap.frame, previous) || !validPoint(tap.point))
            return fail(error, "bad tap", line);
        log.taps.push_back(tap);
    } else if (word == "hash") {
        InputLog::Hash hash;
        const long previous = log.hashes.empty() ? 0 : log.hashes.back().frame;
        if (!(in >> hash.frame >> hash.value) || !validFrame(hash.frame, previous)) return fail(error, "bad hash", line);
        log.hashes.push_back(hash);
    } else {
        return fail(error, "unknown entry [" + word + "]", line);
    }
    if (in >> rest) return fail(error, "trailing text", line);
    if (log.taps.size() + log.hashes.size() > InputLog::kMaxEntries) return fail(error, "too many entries", line);
    return true;
}

}  // namespace

std::string InputLog::write() const {
    std::ostringstream out;
    out.precision(9);
    out << kHeader << "\nseed " << seed << "\nlevel " << level << (hard ? " hard" : " normal") << "\n";
    if (!saveDocument.empty()) out << "save " << toHex(saveDocument) << "\n";
    for (const Tap& tap : taps) out << "tap " << tap.frame << " " << tap.point.x << " " << tap.point.y << "\n";
    for (const Hash& hash : hashes) out << "hash " << hash.frame << " " << hash.value << "\n";
    return out.str();
}

std::optional<InputLog> InputLog::parse(const std::string& text, std::string* error) {
    if (text.size() > kMaxFileSize) {
        if (error) *error = "replay file is larger than " + std::to_string(kMaxFileSize) + " bytes";
        return std::nullopt;
    }
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || (line != kHeader && line != kFirstHeader)) {
        fail(error, "not a brakmoor replay", 1);
        return std::nullopt;
    }
    InputLog log;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        if (!parseLine(log, line, number, error)) return std::nullopt;
    }
    return log;
}

std::optional<InputLog> InputLog::read(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open replay file " + path;
        return std::nullopt;
    }
    std::string text(kMaxFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return parse(text, error);
}

bool InputLog::save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    file << write();
    return static_cast<bool>(file);
}
