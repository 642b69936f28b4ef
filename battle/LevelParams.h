// The catalogue of end-of-level awards per level, and the one-off gem grant of a new profile.
#pragma once

#include <map>
#include <vector>

#include "framework/core/Singlton.h"

class LevelParams : public Singlton<LevelParams> {
public:
    struct Level {
        // Gems for finishing a normal battle with 1, 2 and 3 stars.
        int awards[3] = {1, 1, 1};
        // Gems for finishing a hard battle with any stars.
        int hardAward = 0;
        // The stars a hard win is worth on top of the three of normal mode.
        int hardStars = 0;
    };

    unsigned getAwardGold(int levelIndex, int stars, bool hard) const;
    int getMaxStars(int levelIndex, bool hard) const;
    // Pays the award and adds the stars by which the level's best result improved.
    void onLevelFinished(int levelIndex, int stars, bool hard);
    // Kept as a named hook: starting a level records nothing.
    void onLevelStarted(int) {}
    // The level indices of the catalogue, ascending.
    void fetch(std::vector<int>& levels) const;

protected:
    // Reads ini/realgold.xml and ini/levels.xml and grants the start gems once per profile.
    void onCreate() override;

private:
    const Level* find(int levelIndex) const;

    std::map<int, Level> m_levels;
};
