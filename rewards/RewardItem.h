// A reward of bonus items: one name drawn from the listed ones when loaded, and a count.
#pragma once

#include <string>

#include "rewards/Reward.h"

class RewardItem : public Reward {
public:
    static IntrusivePtr<RewardItem> create() { return make_intrusive<RewardItem>(); }

    bool init() override { return true; }
    void load(const pugi::xml_node& element) override;
    bool apply() override;
    int getValue() const override { return static_cast<int>(m_count); }
    void fetch(engine::Node* node) override;
    void fetchStatistic(ParamCollection& params) override;

    unsigned getCount() const { return m_count; }
    void setCount(unsigned count) { m_count = count; }
    const std::string& getItemName() const { return m_itemName; }
    void setItemName(const std::string& name) { m_itemName = name; }

private:
    std::string m_itemName;
    unsigned m_count = 1;
};
