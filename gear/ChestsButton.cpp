/*
 * Each refresh recounts the shared model's chests for the badge.
 */
#include "gear/ChestsButton.h"

#include "rewards/ChestModel.h"

int ChestsButton::openChests(const ChestModel& chests) {
    int open = 0;
    // An empty slot adds 0 without stateOf being called.
    for (int slot = 0; slot < ChestModel::kSlots; ++slot)
        open += !chests.getCollection()[slot].isEmpty() && chests.stateOf(slot) == ChestData::kOpen;
    return open;
}

void ChestsButton::refresh() { setCount(openChests(ChestModel::shared())); }
