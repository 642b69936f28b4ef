// An award of currencies (gems, gold, silver) described in XML, shown in a node and granted to the
// player; RewardItem and RewardChest grant bonus items and chests the same way.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "framework/values/ParamCollection.h"

namespace engine {
class Node;
}

class Reward : public engine::Ref {
public:
    static IntrusivePtr<Reward> create() { return make_intrusive<Reward>(); }
    ~Reward() override = default;

    virtual bool init() { return true; }
    virtual void load(const pugi::xml_node& element);
    virtual bool apply();
    virtual int getValue() const;
    // The money kind of the amount getValue() gives.
    virtual int getAwardType() const;
    virtual void fetch(engine::Node* node);
    virtual void fetchStatistic(ParamCollection& params);

    unsigned getGems() const { return m_gems; }
    unsigned getGold() const { return m_gold; }
    unsigned getSilver() const { return m_silver; }

    // An amount or count of a reward element; below 0 it reads as 0 with one log line (read as
    // unsigned it would become some four thousand million).
    static unsigned readCount(const pugi::xml_node& element, const char* attribute, const std::string& text);

protected:
    static void hideIcons(engine::Node* node);
    static void showText(engine::Node* node, const std::string& text, bool visible);

private:
    unsigned m_gems = 0;
    unsigned m_gold = 0;
    unsigned m_silver = 0;
};
