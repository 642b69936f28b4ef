// How the tower menus hear the money they weigh prices against (battle silver and the player's gold change), and the price labels of their buttons.
#pragma once

#include <functional>

namespace engine {
class Node;
}

// Hears every change of silver and of gold in the battle's accounts, keyed by the owner.
void watchTowerMoney(const void* owner, const std::function<void(int)>& callback);
void unwatchTowerMoney(const void* owner);
// Writes the price into the item's child label "cost", when it has one.
void setCostLabel(engine::Node* item, int cost);
