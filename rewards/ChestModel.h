// The player's four chest slots: adding chests, opening them on the wall clock one at a time,
// video speed-ups, paid opening, collecting their rewards, and keeping it all in the user data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "framework/core/Observer.h"
#include "framework/core/Singlton.h"
#include "rewards/ChestData.h"
#include "rewards/Reward.h"

class ChestModel : public Singlton<ChestModel> {
public:
    static constexpr int kSlots = 4;
    static constexpr int kVideoOffers = 3;
    // The key of the per-frame update that watches opening chests.
    static constexpr const char* kClockKey = "ChestModel";
    static constexpr const char* kNotificationTag = "chest";

    using Changed = Observer<ChestModel, std::function<void()>>;
    using SlotEvent = Observer<ChestModel, std::function<void(int)>>;
    using Rewards = std::vector<IntrusivePtr<Reward>>;
    // (rarity, weight) of a chest that may drop in a level.
    using Candidates = std::vector<std::pair<int, float>>;

    ChestModel() = default;
    ~ChestModel() override;

    const std::array<ChestData, kSlots>& getCollection() const { return m_slots; }
    int freeSlots() const;
    // The slot's state now (empty slots read closed).
    int stateOf(int slot) const;
    static bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }

    // Into the first empty slot; false when all four are taken (the chest is lost).
    bool addChect(int rarity);
    void removeChect(int slot);
    // Starts opening a filled slot that has not started, unless another slot is opening.
    bool run(int slot);
    // The slot's rewards, granted and stored before anyone shows them: the chest is removed,
    // every reward applied, the store saved once, then "chest_reward" reported per reward and
    // "chest_reward_got" once.
    // Only for an open chest; empty for any other slot.
    Rewards collect(int slot);
    // The same for the paid opening, whatever the state of the filled slot.
    Rewards collectPaid(int slot);

    int getChestsTimeOpen(int rarity) const;
    Rewards getRewards(int rarity) const;
    static int getCostInstantOpen(int64_t seconds);
    // Seconds left before the slot is open (see ChestData::remaining).
    int64_t remaining(int slot) const;

    // The rarity of a chest dropped in that level, drawn from the wall clock.
    int generateChestRarity(int levelIndex) const;
    // The draw itself: candidates by weight, highest first (document order among equals), and a
    // linear congruential step from `now` in unsigned 32-bit arithmetic.
    static int pickRarity(Candidates candidates, int64_t now);

    // The reduction of offer k in seconds, or 0 while it cools down (or k is no offer).
    int getVideoOfferTime(int k) const;
    static int offerReduction(int k);
    void subTime(int slot, int k);

    void save();
    void load();
    void createPushNotification(int slot);
    void changePushNotification(int slot);

    // The per-frame watch of opening chests (scheduled under kClockKey).
    void update(float dt);

    Changed changed;
    SlotEvent opened;
    SlotEvent ticking;

protected:
    void onCreate() override;

private:
    Rewards takeRewards(int slot);
    void writeSlots();
    // A start time after now is moved back to now: the clock went back.
    void pullBackFutureStarts(int64_t now);
    int openingSlot() const;

    std::array<ChestData, kSlots> m_slots;
};
