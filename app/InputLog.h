// A recorded battle: the seed, the level, the save document it started from and every tap with
// its frame number, plus a hash of the battle's state every kHashInterval frames, so a replay can
// show it reached the same end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.h"

struct InputLog {
    // Replay files come from players: everything they hold is bounded.
    static constexpr size_t kMaxFileSize = 4u << 20;
    static constexpr size_t kMaxEntries = 200000;
    static constexpr long kMaxFrame = 50000000;
    static constexpr float kMaxCoordinate = 100000;
    static constexpr int kMaxLevel = 1000;
    static constexpr int kHashInterval = 60;

    struct Tap {
        long frame = 0;
        engine::Vec2 point;
    };
    struct Hash {
        long frame = 0;
        unsigned long long value = 0;
    };

    long seed = 0;
    int level = 0;
    bool hard = false;
    // The save document (without its container) the battle started from; empty for a fresh save.
    std::string saveDocument;
    std::vector<Tap> taps;
    std::vector<Hash> hashes;

    // "brakmoor-replay 2", then "seed S", "level N normal|hard", "save HEX" (the save document's
    // bytes, when there is one), and "tap F X Y" / "hash F H" lines with frames that never go
    // down. Files of version 1 (no save) still read, as battles from a fresh save.
    std::string write() const;
    // Nothing, with a one-line reason, for text that is not such a file or leaves the bounds.
    static std::optional<InputLog> parse(const std::string& text, std::string* error);
    static std::optional<InputLog> read(const std::string& path, std::string* error);
    bool save(const std::string& path) const;
};
