// Feeds the running battle its input: taps from the built-in player or a recorded log's taps
// and inputs, checking its hashes. Or it records what a person does (every input the window
// hands the game) with the frame it arrives before. Recordings keep the frame size and a state
// hash every InputLog::kHashInterval battle steps.
//
// A log counts in frames of the normal speed, where every frame is one battle step: frame n
// starts once the battle has done n - 1 steps. So a log plays back at any speed, and a log
// recorded at one speed reproduces its hashes at another wherever its taps and hashes fall on
// frame starts of both (the player taps every AutoPlayer::kThinkSteps steps, the recorder
// hashes every InputLog::kHashInterval steps: at 1x and 2.5x both are frame starts). A
// person's input comes between frames, so it is marked with the frame the battle stands
// before, whatever the speed, and a replay puts it back there.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/InputLog.h"
#include "engine/input/InputInjector.h"

class BattleDriver {
public:
    // The basic built-in player, the smart one, or a person.
    enum class Player { BuiltIn, SmartBuiltIn, Person };

    // The built-in player plays, or a person does; taps or inputs and hashes go into `record`
    // when given (not owned).
    explicit BattleDriver(InputLog* record, Player player = Player::BuiltIn);
    // Replays the log's taps at their frames and compares its hashes.
    explicit BattleDriver(const InputLog& replay);
    ~BattleDriver();
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    // Runs step() on every director frame from now on.
    void start();
    void step();
    // A person's input, as the window hands it over before the frame it belongs to.
    void hear(const engine::InputInjector::Input& input);
    // Before each director step (where the window hands over its input): a replay puts in the
    // person's input recorded for the coming frame.
    void beforeStep();

    // A hash of what the battle holds now: every unit's place and health, silver and lives.
    static unsigned long long stateHash();

    int getHashesChecked() const { return m_checked; }
    int getHashMismatches() const { return m_mismatches; }

private:
    void tap(const engine::Vec2& point);
    void replayStep();
    void recordFrameSize();
    // The frame the battle stands before: its steps so far plus one.
    static long comingFrame();

    engine::InputInjector m_input;
    std::unique_ptr<AutoPlayer> m_player;
    InputLog* m_record = nullptr;
    const InputLog* m_replay = nullptr;
    size_t m_nextTap = 0;
    size_t m_nextInput = 0;
    size_t m_nextHash = 0;
    // The frame of the normal speed at which the battle stands.
    long m_frame = 0;
    long m_nextHashStep = InputLog::kHashInterval;
    int m_checked = 0;
    int m_mismatches = 0;
    bool m_started = false;
    // The most bytes the recorded inputs can take in the file, and whether they reached the bound.
    size_t m_recordedInputBytes = 0;
    bool m_recordFull = false;
};
