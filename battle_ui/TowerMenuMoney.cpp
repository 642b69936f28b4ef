/*
 * Connects a menu to the balance observers of silver and gold and writes prices on buttons. Both
 * calls walk the same list of kinds, so whatever is watched is also unwatched.
 */
#include "battle_ui/TowerMenuMoney.h"

#include <cstdint>
#include <string>

#include "battle/BattleAccounts.h"
#include "engine/scene/Node.h"
#include "framework/widgets/Text.h"

namespace {

constexpr int kWatchedKinds[] = {ScoreCounter::kSilver, ScoreCounter::kGold};

// The owner's address is the key, so unwatching needs the same pointer that was used to watch.
std::intptr_t keyOf(const void* owner) { return reinterpret_cast<std::intptr_t>(owner); }

}  // namespace

void watchTowerMoney(const void* owner, const std::function<void(int)>& callback) {
    for (int kind : kWatchedKinds) BattleAccounts::shared().balanceObserver(kind).add(keyOf(owner), callback);
}

void unwatchTowerMoney(const void* owner) {
    for (int kind : kWatchedKinds) BattleAccounts::shared().balanceObserver(kind).remove(keyOf(owner));
}

void setCostLabel(engine::Node* item, int cost) {
    if (!item) return;
    if (auto* label = dynamic_cast<Text*>(item->getChildByName("cost"))) label->setString(std::to_string(cost));
}
