/*
 * Turns a recorded run into line-based text and back. Reading goes from the file through a header
 * check to parseLine, which picks a parser by each line's first word and appends to one growing
 * log. That log is also the state the checks rely on: a new entry's frame is compared with the
 * last one already stored, so lines must be handled in file order. The first bad line discards the
 * whole log, and the caller gets a reason with its line number. Writing emits the entries in an
 * order the parser accepts.
 */
#include "app/InputLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

using Kind = engine::InputInjector::Input::Kind;
using Finger = engine::InputInjector::Finger;

constexpr const char* kHeader = "brakmoor-replay 4";
// No later step looks at the version: parseLine takes the same entry words under each of these
// headers, and a line an older file lacks leaves its field at the default.
constexpr std::array<const char*, 4> kReadableHeaders{"brakmoor-replay 1", "brakmoor-replay 2", "brakmoor-replay 3",
                                                      kHeader};
constexpr const char* kHexDigits = "0123456789abcdef";

// The words of the touch phases and key directions, by kind.
constexpr std::array<std::pair<Kind, const char*>, 6> kPhaseWords{{{Kind::TouchesBegan, "began"},
                                                                   {Kind::TouchesMoved, "moved"},
                                                                   {Kind::TouchesEnded, "ended"},
                                                                   {Kind::TouchesCancelled, "cancelled"},
                                                                   {Kind::KeyPressed, "pressed"},
                                                                   {Kind::KeyReleased, "released"}}};

// The constant false result lets a parser report and give up in one return statement. The error
// pointer may be null, and then the reason is dropped.
bool fail(std::string* error, const std::string& reason, int line) {
    if (error) *error = "replay line " + std::to_string(line) + ": " + reason;
    return false;
}

// Equal frames pass, since several entries may fall on one frame. Callers give 0 as the previous
// frame for a first entry, which also keeps negative frames out.
bool validFrame(long frame, long previous) { return frame >= previous && frame <= InputLog::kMaxFrame; }

// The limit applies to the magnitude, so negative coordinates down to -kMaxCoordinate are
// accepted.
bool validCoordinate(float value) { return std::isfinite(value) && std::fabs(value) <= InputLog::kMaxCoordinate; }

bool validPoint(const engine::Vec2& p) { return validCoordinate(p.x) && validCoordinate(p.y); }

const char* phaseWord(Kind kind) {
    for (const auto& [known, word] : kPhaseWords)
        if (known == kind) return word;
    // Reached for a kind missing from the table, such as Scroll; writeInput handles that kind
    // before it asks for a word.
    return "";
}

// Uses the same table as phaseWord, so a word that was written reads back as the same kind. On an
// unknown word, kind stays untouched.
bool phaseOf(const std::string& word, Kind& kind) {
    for (const auto& [known, text] : kPhaseWords) {
        if (word == text) {
            kind = known;
            return true;
        }
    }
    return false;
}

// Touch and key words share one table, so parseTouch and parseKey need this test to refuse each
// other's words, as in "key 5 began 3".
bool isTouch(Kind kind) {
    return kind == Kind::TouchesBegan || kind == Kind::TouchesMoved || kind == Kind::TouchesEnded ||
           kind == Kind::TouchesCancelled;
}

std::string toHex(const std::string& bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned because a negative char would give a negative index after
    // the shift. Byte 233 gives digits 14 and 9, written "e9".
    for (unsigned char byte : bytes) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 15];
    }
    return hex;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    // Uppercase digits end up here too, since toHex writes lowercase only; -1 marks the digit as
    // invalid for fromHex.
    return -1;
}

// Two digits make one byte: "4a" becomes 4 * 16 + 10 = 74. An odd length or a bad digit fails, and
// by then bytes may hold a partial result, which must not be used.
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

// Touches, keys and wheel turns share one list and therefore one frame order; taps and hashes are
// each ordered on their own.
long lastInputFrame(const InputLog& log) { return log.inputs.empty() ? 0 : log.inputs.back().frame; }

// One whole word as a number: "12x" or "1e" are not.
template <class T>
bool wordAs(const std::string& word, T& value) {
    std::istringstream in(word);
    // The peek must find the end of the word, which is what refuses a number with something behind
    // it.
    return (in >> value) && in.peek() == std::char_traits<char>::eof();
}

// The finger "ID X Y" from three words; ids in range and points within the bounds.
bool fingerOf(const std::string* words, Finger& finger) {
    return wordAs(words[0], finger.id) && wordAs(words[1], finger.location.x) && wordAs(words[2], finger.location.y) &&
           finger.id >= 0 && finger.id <= InputLog::kMaxFingerId && validPoint(finger.location);
}

// "touch F PHASE ID X Y...": one to kMaxFingers fingers with distinct ids.
bool parseTouch(std::istringstream& in, InputLog& log) {
    InputLog::Input entry;
    std::string phase;
    if (!(in >> entry.frame >> phase) || !validFrame(entry.frame, lastInputFrame(log))) return false;
    if (!phaseOf(phase, entry.input.kind) || !isTouch(entry.input.kind)) return false;
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // Each finger takes three words: "0 100 200 1 300 400" is six words and two fingers. The count
    // is checked before the loop so that fingerOf can read three words from any start index.
    if (words.empty() || words.size() % 3 != 0 || words.size() / 3 > InputLog::kMaxFingers) return false;
    for (size_t i = 0; i < words.size(); i += 3) {
        Finger finger;
        if (!fingerOf(&words[i], finger)) return false;
        // Compares with the fingers already taken from this line; the same id may of course return
        // on later lines.
        for (const Finger& other : entry.input.fingers)
            if (other.id == finger.id) return false;
        entry.input.fingers.push_back(finger);
    }
    log.inputs.push_back(std::move(entry));
    return true;
}

// "key F pressed|released CODE" with a code the game knows.
bool parseKey(std::istringstream& in, InputLog& log) {
    InputLog::Input entry;
    std::string direction;
    int code = 0;
    if (!(in >> entry.frame >> direction >> code) || !validFrame(entry.frame, lastInputFrame(log))) return false;
    if (!phaseOf(direction, entry.input.kind) || isTouch(entry.input.kind)) return false;
    // The range is checked on the plain integer, before the cast turns it into a KeyCode.
    if (code < 0 || code > static_cast<int>(engine::KeyCode::F12)) return false;
    entry.input.key = static_cast<engine::KeyCode>(code);
    log.inputs.push_back(std::move(entry));
    return true;
}

// "wheel F DX DY X Y".
bool parseWheel(std::istringstream& in, InputLog& log) {
    InputLog::Input entry;
    entry.input.kind = Kind::Scroll;
    engine::Vec2& scroll = entry.input.scroll;
    engine::Vec2& cursor = entry.input.cursorFromTop;
    if (!(in >> entry.frame >> scroll.x >> scroll.y >> cursor.x >> cursor.y)) return false;
    if (!validFrame(entry.frame, lastInputFrame(log)) || !validPoint(scroll) || !validPoint(cursor)) return false;
    log.inputs.push_back(std::move(entry));
    return true;
}

// Writes straight into the log before checking, so a refused size stays there; this is harmless
// only because parse drops the log on failure.
bool parseSize(std::istringstream& in, InputLog& log) {
    engine::Size& size = log.frameSize;
    const auto fits = [](float side) { return std::isfinite(side) && side >= 1 && side <= InputLog::kMaxFrameSide; };
    return (in >> size.width >> size.height) && fits(size.width) && fits(size.height);
}

// Reads one body line into the log (`battle`: the campaign battle the hashes now belong to);
// false with a reason when it does not parse or leaves the bounds.
bool parseLine(InputLog& log, int& battle, const std::string& text, int line, std::string* error) {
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
    } else if (word == "campaign") {
        log.campaign = true;
    } else if (word == "clock") {
        if (!(in >> log.clock) || log.clock < 0) return fail(error, "bad clock", line);
    } else if (word == "battle") {
        int next = 0;
        // Battle numbers must rise, though gaps are allowed. The starting value -1 lets "battle 0"
        // pass, and the "campaign" line has to come first.
        if (!log.campaign || !(in >> next) || next <= battle || next > InputLog::kMaxBattles)
            return fail(error, "bad battle", line);
        battle = next;
    } else if (word == "size") {
        if (!parseSize(in, log)) return fail(error, "bad size", line);
    } else if (word == "save") {
        std::string hex;
        if (!(in >> hex) || !fromHex(hex, log.saveDocument)) return fail(error, "bad save", line);
    } else if (word == "tap") {
        InputLog::Tap tap;
        const long previous = log.taps.empty() ? 0 : log.taps.back().frame;
        if (!(in >> tap.frame >> tap.point.x >> tap.point.y) || !validFrame(tap.frame, previous) || !validPoint(tap.point))
            return fail(error, "bad tap", line);
        log.taps.push_back(tap);
    } else if (word == "touch") {
        if (!parseTouch(in, log)) return fail(error, "bad touch", line);
    } else if (word == "key") {
        if (!parseKey(in, log)) return fail(error, "bad key", line);
    } else if (word == "wheel") {
        if (!parseWheel(in, log)) return fail(error, "bad wheel", line);
    } else if (word == "hash") {
        InputLog::Hash hash;
        hash.battle = std::max(battle, 0);
        // Frames restart with each battle, so the previous hash counts only within the same one.
        // After a hash at frame 120 in battle 0, a hash at frame 60 is valid in battle 1 but not
        // in battle 0.
        const bool sameBattle = !log.hashes.empty() && log.hashes.back().battle == hash.battle;
        const long previous = sameBattle ? log.hashes.back().frame : 0;
        if (!(in >> hash.frame >> hash.value) || !validFrame(hash.frame, previous)) return fail(error, "bad hash", line);
        log.hashes.push_back(hash);
    } else {
        return fail(error, "unknown entry [" + word + "]", line);
    }
    // Catches leftovers for all entry kinds in one place: "seed 5abc" reads 5 and then stops here
    // at "abc".
    if (in >> rest) return fail(error, "trailing text", line);
    // The limit covers the three lists together and is tested after the append, so exactly
    // kMaxEntries entries still pass.
    if (log.taps.size() + log.inputs.size() + log.hashes.size() > InputLog::kMaxEntries)
        return fail(error, "too many entries", line);
    return true;
}

void writeInput(std::ostream& out, const InputLog::Input& entry) {
    const engine::InputInjector::Input& input = entry.input;
    if (isTouch(input.kind)) {
        out << "touch " << entry.frame << " " << phaseWord(input.kind);
        for (const Finger& finger : input.fingers)
            out << " " << finger.id << " " << finger.location.x << " " << finger.location.y;
    } else if (input.kind == Kind::Scroll) {
        out << "wheel " << entry.frame << " " << input.scroll.x << " " << input.scroll.y << " " << input.cursorFromTop.x
            << " " << input.cursorFromTop.y;
    } else {
        out << "key " << entry.frame << " " << phaseWord(input.kind) << " " << static_cast<int>(input.key);
    }
    out << "\n";
}

}  // namespace

std::string InputLog::write() const {
    std::ostringstream out;
    // Nine significant digits are enough for a float to read back as exactly the same value, so
    // replayed coordinates match the recorded ones.
    out.precision(9);
    out << kHeader << "\nseed " << seed << "\n";
    if (campaign) {
        out << "campaign\n";
    } else {
        out << "level " << level << (hard ? " hard" : " normal") << "\n";
    }
    if (clock > 0) out << "clock " << clock << "\n";
    if (frameSize.width > 0 && frameSize.height > 0) out << "size " << frameSize.width << " " << frameSize.height << "\n";
    // An empty document gets no line, because the parser demands at least one hex word after
    // "save".
    if (!saveDocument.empty()) out << "save " << toHex(saveDocument) << "\n";
    // Taps, inputs and hashes go out as separate blocks rather than merged by frame, which the
    // parser accepts because it checks each list's order by itself.
    for (const Tap& tap : taps) out << "tap " << tap.frame << " " << tap.point.x << " " << tap.point.y << "\n";
    for (const Input& input : inputs) writeInput(out, input);
    int battle = 0;
    for (const Hash& hash : hashes) {
        // A battle line is due when the number changes. The first hash is tested separately, since
        // battle starts at 0 and a run beginning with battle 0 would show no change. Hashes of
        // battles 0, 0, 1 yield "battle 0", two hashes, "battle 1", one hash.
        if (campaign && (hash.battle != battle || &hash == &hashes.front())) out << "battle " << hash.battle << "\n";
        battle = hash.battle;
        out << "hash " << hash.frame << " " << hash.value << "\n";
    }
    return out.str();
}

size_t InputLog::lineBound(const engine::InputInjector::Input& input) {
    // The word, a frame, a phase or two numbers of up to 16 characters, and per finger an id
    // and two such numbers.
    constexpr size_t kFixedPart = 64, kPerFinger = 40;
    // Only the number of fingers matters here, not their values: a two-finger touch gives 64 + 2 *
    // 40 = 144.
    return kFixedPart + kPerFinger * input.fingers.size();
}

std::optional<InputLog> InputLog::parse(const std::string& text, std::string* error) {
    if (text.size() > kMaxFileSize) {
        if (error) *error = "replay file is larger than " + std::to_string(kMaxFileSize) + " bytes";
        return std::nullopt;
    }
    std::istringstream in(text);
    std::string line;
    // The whole first line must equal a known header, so even a trailing space or carriage return
    // is refused; empty text fails at getline.
    const bool known = std::getline(in, line) &&
                       std::find(kReadableHeaders.begin(), kReadableHeaders.end(), line) != kReadableHeaders.end();
    if (!known) {
        fail(error, "not a brakmoor replay", 1);
        return std::nullopt;
    }
    InputLog log;
    // -1 until a "battle" line; hashes before it belong to battle 0.
    int battle = -1;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        if (!parseLine(log, battle, line, number, error)) return std::nullopt;
    }
    return log;
}

std::optional<InputLog> InputLog::read(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open replay file " + path;
        return std::nullopt;
    }
    // One byte more than the limit is requested, so an oversized file is recognised by parse
    // without being loaded whole. A shorter file ends the read early, and gcount then gives the
    // length to keep.
    std::string text(kMaxFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return parse(text, error);
}

// Replaces an existing file. When the path cannot be opened the stream is already in a failed
// state, the output is ignored and the result is false.
bool InputLog::save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    file << write();
    return static_cast<bool>(file);
}
