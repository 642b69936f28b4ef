// A recorded battle: the seed, the level, the save document it started from, the frame size it
// was played at, and every tap of the built-in player or every input of a person (touches,
// keys, wheel) with its frame number, plus a hash of the battle's state every kHashInterval
// frames, so a replay can show it reached the same end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/input/InputInjector.h"

struct InputLog {
    // Replay files come from players: everything they hold is bounded.
    static constexpr size_t kMaxFileSize = 4u << 20;
    static constexpr size_t kMaxEntries = 200000;
    static constexpr long kMaxFrame = 50000000;
    static constexpr float kMaxCoordinate = 100000;
    static constexpr int kMaxLevel = 1000;
    static constexpr int kHashInterval = 60;
    static constexpr float kMaxFrameSide = 16384;
    static constexpr size_t kMaxFingers = 10;
    static constexpr int kMaxFingerId = 1000;
    // A person's recording keeps inputs whose lines take at most this many bytes, so that with
    // its hashes and save the file stays within kMaxFileSize.
    static constexpr size_t kMaxRecordedInputBytes = kMaxFileSize / 2;

    struct Tap {
        long frame = 0;
        engine::Vec2 point;
    };
    // One input of a person, as the window handed it to the game.
    struct Input {
        long frame = 0;
        engine::InputInjector::Input input;
    };
    struct Hash {
        long frame = 0;
        unsigned long long value = 0;
        // The battle of a campaign run it belongs to, from 0; 0 in a single battle.
        int battle = 0;
    };
    static constexpr int kMaxBattles = 1000;

    long seed = 0;
    int level = 0;
    bool hard = false;
    // A run of the whole campaign by the built-in player (no level of its own): its hashes go
    // battle by battle.
    bool campaign = false;
    // The wall clock the run started at (epoch seconds), pinned in its replay so that timed
    // rewards come the same; 0 when not recorded.
    long long clock = 0;
    // The save document (without its container) the battle started from; empty for a fresh save.
    std::string saveDocument;
    // The window's drawable size in pixels, whose aspect sets the design width; zero when not
    // recorded (files before version 3), which keeps the size the replay would have anyway.
    engine::Size frameSize;
    std::vector<Tap> taps;
    std::vector<Input> inputs;
    std::vector<Hash> hashes;

    // "brakmoor-replay 4", then "seed S", "level N normal|hard" or "campaign", "size W H",
    // "clock T", "save HEX" (the save document's bytes, when there is one), and lines with
    // frames that never go down: "tap F X Y", "touch F began|moved|ended|cancelled ID X Y
    // [ID X Y]...", "key F pressed|released CODE", "wheel F DX DY X Y" (cursor from the top)
    // and "hash F H"; in a campaign "battle B" starts the hashes of battle B, whose frames count
    // from its own start. Files of versions 1 (no save), 2 (no size) and 3 (no campaign, no
    // clock) still read, as battles.
    std::string write() const;
    // The most bytes the input's line can take.
    static size_t lineBound(const engine::InputInjector::Input& input);
    // Nothing, with a one-line reason, for text that is not such a file or leaves the bounds.
    static std::optional<InputLog> parse(const std::string& text, std::string* error);
    static std::optional<InputLog> read(const std::string& path, std::string* error);
    bool save(const std::string& path) const;
};
