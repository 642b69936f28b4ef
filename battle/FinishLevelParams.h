// The record of a finished battle that the board hands to the battle layer for its result window.
#pragma once

struct FinishLevelParams {
    // Not used by the board; stays 0.
    int reserved = 0;
    // The sum of the costs of the units killed.
    int silverEarned = 0;
    // Prices of built and upgraded towers minus the refunds of sold ones.
    int silverSpentOnTowers = 0;
    int livesLeft = 0;
    // The level's starting lives.
    int initialLives = 0;
    // 0 to 3.
    int stars = 0;
};
