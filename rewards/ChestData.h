// One of the player's four chest slots: the chest's rarity (-1 for none), how long it takes to
// open and when its opening started.
#pragma once

#include <cstdint>

struct ChestData {
    enum State : int { kClosed = 0, kOpen = 1, kOpening = 2 };

    int state = kClosed;
    int openTime = 0;
    int rarity = -1;
    // Wall-clock second the opening started; 0 (or below) while it has not.
    int64_t startTime = 0;

    bool isEmpty() const { return rarity == -1; }
    bool isStarted() const { return startTime > 0; }
    // Closed until started; then opening until openTime seconds have passed, then open.
    int getState(int64_t now) const;
    // Seconds until open: openTime while closed, never more than openTime (a clock that was set
    // forward and back again does not lock the chest for the size of the jump), 0 once open.
    int64_t remaining(int64_t now) const;
};
