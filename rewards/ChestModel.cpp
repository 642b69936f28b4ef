/*
 * Holds the four slots in memory, mirrors each slot's rarity and start time to the user data, and
 * works out everything else from the chest table and the wall clock. Calls that change a slot save
 * at once; adding, removing and collecting also raise "changed". update() compares the state
 * cached in each slot with the one the clock gives now, and so turns passing time into "ticking"
 * and "opened" events. Because the clock may be set back, start times and offer stamps in the
 * future are pulled back to the present on load and on every update.
 */
#include "rewards/ChestModel.h"

#include <algorithm>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/loader/mlObjectFactory.h"
#include "rewards/ChestTable.h"
#include "rewards/RewardServices.h"
#include "services/Clock.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

namespace {

std::string rarityKey(int slot) { return "cm_slot_rarity" + toStr(slot); }
std::string timeKey(int slot) { return "cm_slot_time" + toStr(slot); }
std::string videoKey(int k) { return "cm_video" + toStr(k); }

// Notifications are planned only for chests that take longer than this to open.
constexpr int64_t kShortestNotice = 9;

}  // namespace

ChestModel::~ChestModel() {
    // The scheduled callback captures this object, so it must be removed with the same key and
    // target.
    if (engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler()) scheduler->unschedule(kClockKey, this);
}

void ChestModel::onCreate() {
    // A progress reset empties the document; reading it again empties the slots, which would
    // otherwise be written back at the next save.
    ResetHooks::shared().add("ChestModel", [] { ChestModel::shared().load(); });
    load();
    engine::Director::getInstance().getScheduler()->schedule([this](float dt) { update(dt); }, this, 0, false, kClockKey);
}

int ChestModel::freeSlots() const {
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const ChestData& slot) { return slot.isEmpty(); }));
}

// Empty and invalid slots both read as closed, so callers that care must test for emptiness
// themselves.
int ChestModel::stateOf(int slot) const { return isSlot(slot) ? m_slots[slot].getState(Clock::now()) : ChestData::kClosed; }

int ChestModel::openingSlot() const {
    for (int slot = 0; slot < kSlots; ++slot) {
        // Asks the clock rather than the cached state, so a chest whose time has just run out no
        // longer blocks the next one.
        if (!m_slots[slot].isEmpty() && stateOf(slot) == ChestData::kOpening) return slot;
    }
    return -1;
}

bool ChestModel::addChect(int rarity) {
    auto free = std::find_if(m_slots.begin(), m_slots.end(), [](const ChestData& slot) { return slot.isEmpty(); });
    if (free != m_slots.end()) *free = {ChestData::kClosed, getChestsTimeOpen(rarity), rarity, 0};
    save();
    changed.pushevent();
    return free != m_slots.end();
}

void ChestModel::removeChect(int slot) {
    if (!isSlot(slot)) return;
    m_slots[slot] = ChestData();
    save();
    changed.pushevent();
    changePushNotification(slot);
}

bool ChestModel::run(int slot) {
    if (!isSlot(slot) || m_slots[slot].isEmpty() || m_slots[slot].isStarted() || openingSlot() >= 0) return false;
    m_slots[slot].startTime = Clock::now();
    // The cached state is set by hand because update() raises events only for slots it last saw
    // opening.
    m_slots[slot].state = ChestData::kOpening;
    save();
    createPushNotification(slot);
    return true;
}

ChestModel::Rewards ChestModel::collect(int slot) {
    if (!isSlot(slot) || m_slots[slot].isEmpty() || stateOf(slot) != ChestData::kOpen) return {};
    return takeRewards(slot);
}

ChestModel::Rewards ChestModel::collectPaid(int slot) {
    if (!isSlot(slot) || m_slots[slot].isEmpty()) return {};
    return takeRewards(slot);
}

ChestModel::Rewards ChestModel::takeRewards(int slot) {
    // Copied before the slot is reset, because the report at the end still needs it.
    const int rarity = m_slots[slot].rarity;
    Rewards rewards = getRewards(rarity);
    // The emptied slot is written first, so whichever save comes next (a currency's own, or the
    // one below) never keeps the chest beside rewards already granted.
    m_slots[slot] = ChestData();
    writeSlots();
    for (const IntrusivePtr<Reward>& reward : rewards) reward->apply();
    UserData::shared().save();
    changed.pushevent();
    changePushNotification(slot);
    for (const IntrusivePtr<Reward>& reward : rewards) {
        ParamCollection params;
        reward->fetchStatistic(params);
        RewardServices::report("chest_reward", params);
    }
    ParamCollection got;
    got["rarity"] = toStr(rarity);
    got["count"] = toStr(rewards.size());
    RewardServices::report("chest_reward_got", got);
    return rewards;
}

int ChestModel::getChestsTimeOpen(int rarity) const {
    if (rarity == -1) return 0;
    const ChestTable table = ChestTable::read();
    const ChestTable::Entry* entry = table.find(rarity);
    // A rarity the table does not list takes 0 seconds, so such a chest is open as soon as it is
    // started.
    return entry ? entry->time : 0;
}

ChestModel::Rewards ChestModel::getRewards(int rarity) const {
    Rewards rewards;
    const ChestTable table = ChestTable::read();
    const ChestTable::Entry* entry = table.find(rarity);
    if (!entry) return rewards;
    for (pugi::xml_node element : entry->rewards.children()) {
        // The children of an XML node include comments and text; only elements describe rewards.
        if (element.type() != pugi::node_element) continue;
        IntrusivePtr<Reward> reward = mlObjectFactory::shared().build<Reward>(element.attribute("type").as_string());
        // A type the factory cannot build is skipped, and the remaining rewards are still granted.
        if (!reward) continue;
        reward->load(element);
        rewards.push_back(reward);
    }
    return rewards;
}

// One gem plus one for each full 20 seconds: 0 to 19 seconds cost 1, 20 cost 2, 3600 cost 181.
// Negative times count as 0, so the price is never below 1.
int ChestModel::getCostInstantOpen(int64_t seconds) { return static_cast<int>(std::max<int64_t>(seconds, 0) / 20 + 1); }

int64_t ChestModel::remaining(int slot) const { return isSlot(slot) ? m_slots[slot].remaining(Clock::now()) : 0; }

int ChestModel::generateChestRarity(int levelIndex) const {
    Candidates candidates;
    const ChestTable table = ChestTable::read();
    for (const ChestTable::Entry& entry : table.entries()) {
        // Both level bounds are inclusive: a range of 2 to 5 admits levels 2 and 5 but not 6.
        if (entry.levelLow <= levelIndex && levelIndex <= entry.levelHigh) candidates.emplace_back(entry.index, entry.probability);
    }
    return pickRarity(std::move(candidates), Clock::now());
}

int ChestModel::pickRarity(Candidates candidates, int64_t now) {
    if (candidates.empty()) return 0;
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Weights become running sums, so that each candidate owns a stretch as long as its weight: 5,
    // 3, 2 turn into 5, 8, 10.
    float total = 0;
    for (auto& candidate : candidates) candidate.second = total += candidate.second;
    // The generator's step on the wall-clock second, taken as the 32 bits it always was.
    constexpr uint32_t kMultiplier = 106, kIncrement = 1283, kModulus = 6075;
    const uint32_t seed = (kMultiplier * static_cast<uint32_t>(now) + kIncrement) % kModulus;
    // The seed runs from 0 to 6074, so the draw spans 0 to the total. For now = 40 the seed is
    // 5523; with the sums 5, 8, 10 the draw is about 9.09 and the third candidate wins.
    const float draw = total * static_cast<float>(seed) / static_cast<float>(kModulus - 1);
    for (const auto& [rarity, sum] : candidates) {
        if (sum >= draw) return rarity;
    }
    // Falls back to the heaviest candidate should float rounding leave the draw above the last
    // sum.
    return candidates.front().first;
}

// Offers 0, 1 and 2 take off 3600, 7200 and 10800 seconds; the same number is the offer's
// cooldown.
int ChestModel::offerReduction(int k) { return k >= 0 && k < kVideoOffers ? 3600 * (k + 1) : 0; }

int ChestModel::getVideoOfferTime(int k) const {
    const int reduction = offerReduction(k);
    if (reduction == 0) return 0;
    // A use stamped in the future (the clock went back) is moved to now by the frame clock, so
    // no offer cools down for longer than its own length.
    const int64_t used = UserData::shared().get<int64_t>(videoKey(k), 0);
    // An offer never used has stamp 0, which lies far enough back to make it available.
    return Clock::now() - used >= reduction ? reduction : 0;
}

void ChestModel::subTime(int slot, int k) {
    if (!isSlot(slot) || offerReduction(k) == 0) return;
    // Must be read before the use is stamped below, after which the offer counts as cooling down
    // and gives 0.
    const int reduction = getVideoOfferTime(k);
    ChestData& data = m_slots[slot];
    // Moving the start back shortens the wait: with 9000 seconds left, offer 1 leaves 1800. The
    // cached state stays "opening", so if this finishes the chest, the next update() still raises
    // "opened".
    if (!data.isEmpty() && stateOf(slot) == ChestData::kOpening) {
        // Never 0 or below: that reads as "not started".
        data.startTime = std::max<int64_t>(data.startTime - reduction, 1);
        save();
        changePushNotification(slot);
    }
    UserData::shared().write(videoKey(k), Clock::now());
    UserData::shared().save();
}

void ChestModel::writeSlots() {
    UserData& data = UserData::shared();
    for (int slot = 0; slot < kSlots; ++slot) {
        data.write(rarityKey(slot), m_slots[slot].rarity);
        data.write(timeKey(slot), m_slots[slot].startTime);
    }
}

void ChestModel::save() {
    writeSlots();
    UserData::shared().save();
}

void ChestModel::load() {
    UserData& data = UserData::shared();
    for (int slot = 0; slot < kSlots; ++slot) {
        ChestData& chest = m_slots[slot];
        chest.rarity = data.get<int>(rarityKey(slot), -1);
        // A time stored beside an empty slot is ignored, so an empty slot never counts as started.
        chest.startTime = chest.rarity == -1 ? 0 : data.get<int64_t>(timeKey(slot), 0);
        if (chest.rarity < -1) chest = ChestData();
        // The opening time is not stored but looked up by rarity, so a changed table also applies
        // to chests already held.
        chest.openTime = getChestsTimeOpen(chest.rarity);
    }
    // Runs only after all slots are read, because it may save, and that writes all four slots
    // back.
    pullBackFutureStarts(Clock::now());
    // Chests that finished while the game was not running are cached as open here, so update()
    // raises no "opened" for them.
    for (ChestData& chest : m_slots) chest.state = chest.getState(Clock::now());
}

void ChestModel::pullBackFutureStarts(int64_t now) {
    bool moved = false;
    for (ChestData& chest : m_slots) {
        if (chest.startTime > now) {
            // With now at 2000, a start of 5000 becomes 2000 and the full wait begins again; the
            // floor of 1 keeps the chest started.
            chest.startTime = std::max<int64_t>(now, 1);
            moved = true;
        }
    }
    UserData& data = UserData::shared();
    for (int k = 0; k < kVideoOffers; ++k) {
        if (data.get<int64_t>(videoKey(k), 0) > now) {
            data.write(videoKey(k), now);
            moved = true;
        }
    }
    if (moved) save();
}

void ChestModel::update(float) {
    const int64_t now = Clock::now();
    pullBackFutureStarts(now);
    for (int slot = 0; slot < kSlots; ++slot) {
        ChestData& chest = m_slots[slot];
        if (chest.isEmpty()) continue;
        // The cached state is the one from the previous pass. Only a step from opening to open
        // raises "opened", so it comes once per chest, while "ticking" comes on each update in
        // between.
        const int was = chest.state;
        chest.state = chest.getState(now);
        if (was != ChestData::kOpening) continue;
        if (chest.state == ChestData::kOpen) {
            opened.pushevent(slot);
        } else {
            ticking.pushevent(slot);
        }
    }
}

void ChestModel::createPushNotification(int slot) {
    // This check lets changePushNotification() be called for a slot just emptied: nothing new is
    // planned.
    if (!isSlot(slot) || m_slots[slot].isEmpty() || !m_slots[slot].isStarted()) return;
    const int64_t left = m_slots[slot].remaining(Clock::now());
    if (left > kShortestNotice) RewardServices::planNotification(kNotificationTag, static_cast<int>(left));
}

void ChestModel::changePushNotification(int slot) {
    // After a speed-up the planned notice would come too late, so it is dropped and planned again
    // from the time now left.
    RewardServices::cancelNotification(kNotificationTag);
    createPushNotification(slot);
}
