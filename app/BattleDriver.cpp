/*
 * Runs once per director frame and either sends input into the battle or writes input and hashes
 * into a log. step() first derives m_frame from the battle clock, because tap(), replayStep() and
 * the recorded hashes all use that number. Replayed taps go in during step(), while a person's
 * replayed input goes in through beforeStep(), ahead of the director's step. The cursors
 * m_nextTap, m_nextInput and m_nextHash move only forward, so the log's lists have to be in frame
 * order.
 */
#include "app/BattleDriver.h"

#include <cstring>

#include "app/SmartAutoPlayer.h"
#include "battle/BattleAccounts.h"
#include "battle_ui/GameLayer.h"
#include "engine/core/Log.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

// The multiplication after the XOR makes the result depend on the order of the values as well as
// on the values. Unsigned overflow wraps, so it is well defined.
unsigned long long mix(unsigned long long hash, unsigned long long value) {
    return (hash ^ value) * 1099511628211ull;
}

// Copies the float's raw bits, so the hash notices the smallest difference; 0.0f and -0.0f count
// as different too.
unsigned long long bits(float value) {
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return raw;
}

}  // namespace

BattleDriver::BattleDriver(InputLog* record, Player player) : m_record(record) {
    auto tapper = [this](const engine::Vec2& point) { tap(point); };
    if (player == Player::BuiltIn) m_player = std::make_unique<AutoPlayer>(tapper);
    if (player == Player::SmartBuiltIn) m_player = std::make_unique<SmartAutoPlayer>(tapper);
}

BattleDriver::BattleDriver(const InputLog& replay) : m_replay(&replay) {}

BattleDriver::~BattleDriver() {
    // The scheduled callback captures `this`, so it must not outlive the driver.
    if (m_started) engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
}

void BattleDriver::start() {
    m_started = true;
    engine::Director::getInstance().getScheduler()->scheduleUpdate([this](float) { step(); }, this, false);
}

void BattleDriver::step() {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer) return;
    const long steps = layer->getGameBoard().getClock().getSteps();
    m_frame = steps + 1;
    if (m_replay) {
        replayStep();
    } else if (m_player) {
        m_player->step();
    }
    // A width of 0 means the size is not recorded yet, so this tries again each frame until there
    // is a view.
    if (m_record && m_record->frameSize.width == 0) recordFrameSize();
    if (!m_record || steps < m_nextHashStep) return;
    m_record->hashes.push_back({m_frame, stateHash()});
    // Rounds up to the next multiple after `steps`: with an interval of 100, 250 steps give 300.
    // Multiples jumped over within one frame share a single hash.
    m_nextHashStep = (steps / InputLog::kHashInterval + 1) * InputLog::kHashInterval;
}

long BattleDriver::comingFrame() {
    GameLayer* layer = GameLayer::getInstance();
    return (layer ? layer->getGameBoard().getClock().getSteps() : 0) + 1;
}

void BattleDriver::hear(const engine::InputInjector::Input& input) {
    if (!m_record) return;
    // Past the bound the file could not be read back; the replay parts from the play there.
    m_recordedInputBytes += InputLog::lineBound(input);
    // The sum keeps the refused input's bytes too, so once past the bound it stays past it, and
    // the log line appears once.
    if (m_recordedInputBytes > InputLog::kMaxRecordedInputBytes) {
        if (!m_recordFull) engine::log("record: the recording is full; later input is not kept");
        m_recordFull = true;
        return;
    }
    m_record->inputs.push_back({comingFrame(), input});
}

void BattleDriver::beforeStep() {
    if (!m_replay) return;
    // Input whose frame began inside the last frame (a replay faster than its recording)
    // comes now, before the next.
    const long coming = comingFrame();
    while (m_nextInput < m_replay->inputs.size() && m_replay->inputs[m_nextInput].frame <= coming)
        m_input.perform(m_replay->inputs[m_nextInput++].input);
}

void BattleDriver::recordFrameSize() {
    if (const engine::GLView* view = engine::Director::getInstance().getOpenGLView())
        m_record->frameSize = view->getFrameSize();
}

void BattleDriver::replayStep() {
    // A tap that fell inside a frame (a log played faster than it was recorded, off the
    // player's grid) comes at the start of the next one.
    while (m_nextTap < m_replay->taps.size() && m_replay->taps[m_nextTap].frame <= m_frame) {
        m_input.tap(m_replay->taps[m_nextTap++].point);
    }
    // A hash that fell inside a frame cannot be compared and is passed over.
    while (m_nextHash < m_replay->hashes.size() && m_replay->hashes[m_nextHash].frame <= m_frame) {
        const InputLog::Hash& expected = m_replay->hashes[m_nextHash++];
        if (expected.frame != m_frame) continue;
        ++m_checked;
        if (stateHash() != expected.value) {
            if (m_mismatches++ == 0) engine::log("replay: state differs first at frame %ld", m_frame);
        }
    }
}

void BattleDriver::tap(const engine::Vec2& point) {
    if (m_record) m_record->taps.push_back({m_frame, point});
    m_input.tap(point);
}

unsigned long long BattleDriver::stateHash() {
    unsigned long long hash = 14695981039346656037ull;
    GameLayer* layer = GameLayer::getInstance();
    // Without a battle the hash is just its starting value.
    if (!layer) return hash;
    for (const auto& unit : layer->getGameBoard().getUnits()) {
        // Units are hashed in the board's order, so the same units in another order give another
        // hash.
        for (float value : {unit->getPositionX(), unit->getPositionY(), unit->getCurrentHealth()}) hash = mix(hash, bits(value));
    }
    BattleAccounts& accounts = BattleAccounts::shared();
    hash = mix(hash, static_cast<unsigned long long>(accounts.getMoney(ScoreCounter::kSilver)));
    return mix(hash, static_cast<unsigned long long>(accounts.getMoney(ScoreCounter::kLives)));
}
