// A reward of chests of one rarity, drawn from the listed candidates when loaded; the chests go
// into the player's free chest slots.
#pragma once

#include <vector>

#include "rewards/Reward.h"

class RewardChest : public Reward {
public:
    static IntrusivePtr<RewardChest> create() { return make_intrusive<RewardChest>(); }

    bool init() override { return true; }
    void load(const pugi::xml_node& element) override;
    // Adds `count` chests while slots are free; a chest that does not fit is lost, and so are the
    // ones after it. True when count > 0, whether or not they fitted.
    bool apply() override;
    // For awards that may be retried (quests): adds nothing and gives false unless `count` slots
    // are free, so a retry never adds a chest twice.
    bool applyAllOrNothing();
    // The chest's own picture in "icon/score" (a currency reward would show nothing for it),
    // and "x" with the count when there is more than one.
    void fetch(engine::Node* node) override;
    void fetchStatistic(ParamCollection& params) override;

    unsigned getCount() const { return m_count; }
    void setCount(unsigned count) { m_count = count; }
    const std::vector<int>& getRarities() const { return m_rarities; }
    void setRarities(const std::vector<int>& rarities) { m_rarities = rarities; }
    int getRarity() const { return m_rarity; }
    bool isCollected() const { return m_collected; }
    const std::vector<int>& getGivedChests() const { return m_granted; }
    void setGivedChests(const std::vector<int>& granted) { m_granted = granted; }

private:
    unsigned m_count = 0;
    std::vector<int> m_rarities;
    int m_rarity = -1;
    bool m_collected = false;
    std::vector<int> m_granted;
};
