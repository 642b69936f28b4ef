// Feeds the running battle its taps, one director frame at a time: from the built-in player
// (optionally recording them with state hashes) or from a recorded log, checking its hashes.
#pragma once

#include <functional>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/InputLog.h"
#include "engine/InputInjector.h"

class BattleDriver {
public:
    // Plays by itself; taps and hashes go into `record` when given (not owned).
    explicit BattleDriver(InputLog* record);
    // Replays the log's taps at their frames and compares its hashes.
    explicit BattleDriver(const InputLog& replay);
    ~BattleDriver();
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    // Runs step() on every director frame from now on.
    void start();
    void step();

    // A hash of what the battle holds now: every unit's place and health, silver and lives.
    static unsigned long long stateHash();

    int getHashesChecked() const { return m_checked; }
    int getHashMismatches() const { return m_mismatches; }

private:
    void tap(const engine::Vec2& point);
    void replayStep();

    engine::InputInjector m_input;
    std::optional<AutoPlayer> m_player;
    InputLog* m_record = nullptr;
    const InputLog* m_replay = nullptr;
    size_t m_nextTap = 0;
    size_t m_nextHash = 0;
    long m_frame = 0;
    int m_checked = 0;
    int m_mismatches = 0;
    bool m_started = false;
};
