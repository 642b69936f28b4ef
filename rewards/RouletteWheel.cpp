/*
 * Draws the wheel's sectors, runs a spin, grants the sector it stops on and imposes the wait,
 * keeping the progress in the user data. Entries and settings must be in place before open(),
 * which restores the stored sectors or draws new ones. update() then turns the wheel through
 * RouletteSpin until it stops, and finishSpin settles the state, grants the reward and does a
 * re-roll put off during the spin. The wait is computed from a stored time and the clock, not
 * counted down, so it also passes while the screen is closed.
 */
#include "rewards/RouletteWheel.h"

#include <algorithm>
#include <cmath>

#include "battle/ScoreCounter.h"
#include "engine/core/Log.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/StringUtils.h"
#include "rewards/RewardServices.h"
#include "services/Clock.h"
#include "storage/UserData.h"

namespace {

constexpr const char* kRewardsKey = "RouletteLayer_rewards";
// True while the stored sectors have not been spun yet; open() then keeps them, however old they
// are.
constexpr const char* kGeneratedKey = "RouletteLayer_generated";
constexpr const char* kGenerationTimeKey = "RouletteLayer_generation_time";
// Set by a watched video for the next draw alone: that draw clears it, and so does a spin.
constexpr const char* kPremiumKey = "RouletteLayer_premium";
// The moment the wait counts from; 0 ends the wait.
constexpr const char* kRefreshTimeKey = "RouletteLayer_refresh_time";
constexpr const char* kSkipCounterKey = "RouletteLayer_cost_reset_counter";
constexpr const char* kSkipTimeKey = "RouletteLayer_cost_reset_time";

bool isCount(const std::string& text) {
    // At most nine digits, so the largest accepted number, 999999999, still fits an int.
    return !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int64_t RouletteWheel::getTimeLeft() {
    const int64_t refresh = UserData::shared().get<int64_t>(kRefreshTimeKey, 0);
    // A spin at 10000 seen at 12000 leaves 10000 + 14400 - 12000 = 12400 seconds.
    return std::clamp<int64_t>(refresh + kWait - Clock::now(), 0, kWait);
}

int RouletteWheel::drawEntry(const std::vector<float>& weights, double draw) {
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights 50, 0, 30 with a draw of 60: the first is too small and leaves 10, the second is
        // skipped, and the third covers 10, giving position 2. The test for above 0 keeps a draw
        // of exactly 0 from picking an entry without weight.
        if (weights[i] > 0 && weights[i] >= draw) return static_cast<int>(i);
        draw -= std::max(weights[i], 0.f);
    }
    return 0;
}

void RouletteWheel::loadEntries(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        Entry entry;
        entry.reward = mlObjectFactory::shared().build<Reward>(child.attribute("type").as_string());
        if (entry.reward) entry.reward->load(child);
        entry.probability = child.attribute("probability").as_float(100);
        entry.probabilityPremium = child.attribute("probability_premium").as_float(100);
        entry.cost = child.attribute("cost").as_int(0);
        // An entry without a reward is added too: stored positions index this list, and leaving
        // one out would shift those after it.
        m_entries.push_back(entry);
    }
}

bool RouletteWheel::setSetting(const std::string& name, const std::string& value) {
    if (name == "spin_duration") {
        m_spinDuration = value;
    } else if (name == "spin_dumping") {
        m_spinDumping = value;
    } else if (name == "spin_angular_velocity") {
        m_spinVelocity = value;
    } else if (name == "count_rewards") {
        const int count = strToInt(value);
        m_count = std::clamp(count, 1, kMaxSectors);
        if (count != m_count) engine::log("RouletteLayer: count_rewards %s is outside 1..360, %d used", value.c_str(), m_count);
    } else if (name == "reset_time_cost") {
        m_resetTimeCost = strToInt(value);
    } else {
        return false;
    }
    return true;
}

void RouletteWheel::open() {
    UserData& data = UserData::shared();
    // Also true when nothing has been stored yet, as the flag is then missing.
    const bool spunSinceDraw = !data.get<bool>(kGeneratedKey, false);
    // The four hours count from the last draw, not from the spin.
    if (spunSinceDraw && data.get<int64_t>(kGenerationTimeKey, 0) + kWait < Clock::now()) {
        data.write(kSkipCounterKey, 0);
        data.write(kSkipTimeKey, int64_t{0});
        drawSectors();
    } else {
        loadSectors();
    }
    updateState();
}

void RouletteWheel::drawSectors() {
    UserData& data = UserData::shared();
    const bool premium = data.get<bool>(kPremiumKey, false);
    std::vector<float> weights;
    double total = 0;
    for (const Entry& entry : m_entries) {
        weights.push_back(premium ? entry.probabilityPremium : entry.probability);
        // Negative weights count as 0 here as in drawEntry; otherwise the total would not match
        // what the draw walks through.
        total += std::max(weights.back(), 0.f);
    }
    std::string positions;
    for (int i = 0; i < m_count; ++i) {
        // Each sector is drawn on its own, so an entry can fill several: three sectors may be
        // stored as "2,0,2".
        positions += (i ? "," : "") + toStr(drawEntry(weights, randomUnit() * total));
    }
    data.write(kRewardsKey, positions);
    data.write(kGenerationTimeKey, Clock::now());
    data.write(kGeneratedKey, true);
    data.write(kPremiumKey, false);
    // Has to follow the write, because loadSectors comes back here when the stored text does not
    // fit. The text just written has m_count valid pieces, which ends the loop.
    loadSectors();
    data.save();
}

std::vector<int> RouletteWheel::storedPositions() const {
    std::vector<std::string> pieces;
    split(pieces, UserData::shared().get_str(kRewardsKey), ',');
    if (static_cast<int>(pieces.size()) != m_count || !std::all_of(pieces.begin(), pieces.end(), isCount)) return {};
    std::vector<int> positions;
    for (const std::string& piece : pieces) positions.push_back(strToInt(piece));
    return positions;
}

void RouletteWheel::loadSectors() {
    m_sectors.clear();
    // Without entries there are no sectors, which makes canSpin() false and avoids a remainder by
    // zero below.
    if (m_entries.empty()) return;
    const std::vector<int> positions = storedPositions();
    if (positions.empty()) {
        drawSectors();
        return;
    }
    // Positions beyond the entries (a shorter list than when they were drawn) wrap.
    for (int position : positions) m_sectors.push_back(position % static_cast<int>(m_entries.size()));
}

const RouletteWheel::Entry* RouletteWheel::sectorEntry(int sector) const {
    if (sector < 0 || sector >= static_cast<int>(m_sectors.size())) return nullptr;
    return &m_entries[static_cast<size_t>(m_sectors[static_cast<size_t>(sector)])];
}

void RouletteWheel::updateState() {
    const bool timeLeft = getTimeLeft() > 0;
    // Also the initial state, so the first call from open() picks idle or waiting and runs the
    // matching hook.
    if (m_state == kStopped) {
        m_state = timeLeft ? kWaiting : kIdle;
        if (const auto& hook = timeLeft ? m_hooks.onStateReload : m_hooks.onStateIdle) hook();
    } else if (m_state == kWaiting && !timeLeft) {
        m_state = kIdle;
        if (m_hooks.onStateIdle) m_hooks.onStateIdle();
    }
}

bool RouletteWheel::spin() {
    if (!canSpin()) return false;
    UserData& data = UserData::shared();
    data.write(kGeneratedKey, false);
    data.write(kPremiumKey, false);
    // The wait starts with the spin, so updateState finds time left at the stop; finishSpin then
    // stamps the time anew.
    data.write(kRefreshTimeKey, Clock::now());
    m_state = kSpinning;
    m_spin = RouletteSpin(strToFloat(m_spinDuration), strToFloat(m_spinDumping), strToFloat(m_spinVelocity));
    return true;
}

void RouletteWheel::update(float dt) {
    if (m_state == kSpinning) {
        const RouletteSpin::Step step = m_spin.step(m_rotation, dt, m_count);
        m_rotation = step.rotation;
        if (step.crossedBorder && m_hooks.onArrow) m_hooks.onArrow();
        if (!m_spin.isTurning()) finishSpin();
        return;
    }
    updateState();
}

void RouletteWheel::leave() {
    if (m_state != kSpinning) return;
    m_spin.stop();
    finishSpin();
}

void RouletteWheel::finishSpin() {
    // updateState does nothing while spinning, so the state has to pass through kStopped. It is
    // settled before the grant, and the onGranted hook already sees the new one.
    m_state = kStopped;
    updateState();
    grant(RouletteSpin::sectorAt(m_rotation, m_count));
    UserData::shared().write(kRefreshTimeKey, Clock::now());
    UserData::shared().save();
    // Comes after the grant: a new draw replaces the sectors, and the wheel would pay for one it
    // did not stop on.
    if (m_rerollAfterStop) {
        m_rerollAfterStop = false;
        rerollAfterVideo();
    }
}

void RouletteWheel::grant(int sector) {
    m_lastSector = sector;
    const Entry* entry = sectorEntry(sector);
    if (entry && entry->reward) {
        entry->reward->apply();
        ParamCollection params;
        entry->reward->fetchStatistic(params);
        params["cost"] = toStr(entry->cost);
        RewardServices::report("roulette_reward", params);
    }
    // Runs even when the sector grants nothing, so the screen can end its spin.
    if (m_hooks.onGranted) m_hooks.onGranted(sector);
}

int RouletteWheel::skipCost() const {
    UserData& data = UserData::shared();
    const bool longAgo = Clock::now() - data.get<int64_t>(kSkipTimeKey, 0) > kWait;
    // A damaged counter (-1 would skip for free, -2 take the root of -1) is read within bounds.
    const int counter = std::clamp(data.get<int>(kSkipCounterKey, 0), 0, kMaxSkipCounter);
    const double factor = longAgo ? 1 : counter + 1;
    // With a base cost of 200, a counter of 0 gives 200, 1 gives 282 and 3 gives 400. More than
    // four hours after the last paid skip the price is back at 200.
    return static_cast<int>(m_resetTimeCost * std::sqrt(factor));
}

RouletteWheel::Skip RouletteWheel::payToSkip() {
    if (m_state != kWaiting) return Skip::kNotWaiting;
    // Taken before the counter is raised below, which would make this skip cost as much as the
    // next.
    const int cost = skipCost();
    ScoreCounter& counter = ScoreCounter::shared();
    if (counter.getMoney(ScoreCounter::kGems) < cost) return Skip::kTooFewGems;
    UserData& data = UserData::shared();
    data.write(kSkipCounterKey, std::clamp(data.get<int>(kSkipCounterKey, 0), 0, kMaxSkipCounter) + 1);
    data.write(kSkipTimeKey, Clock::now());
    // With the time at 0 no wait is left, so updateState turns the wheel idle at once.
    data.write(kRefreshTimeKey, int64_t{0});
    updateState();
    counter.subMoney(ScoreCounter::kGems, cost, true);
    ParamCollection params;
    params["cost"] = toStr(cost);
    RewardServices::report("roulete_reset", params);
    return Skip::kDone;
}

void RouletteWheel::rerollAfterVideo() {
    if (m_state == kSpinning) {
        // The sectors must not change under a turning wheel. Several videos during one spin still
        // lead to a single new draw.
        m_rerollAfterStop = true;
        return;
    }
    UserData::shared().write(kPremiumKey, true);
    // The refresh time is left alone, so a re-roll while waiting does not shorten the wait.
    drawSectors();
}
