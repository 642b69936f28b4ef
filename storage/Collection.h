// The best result of every level, kept as one user-data value, and the difficulty factor drawn from it.
#pragma once

#include <map>

#include "framework/core/Singlton.h"

class Collection : public Singlton<Collection> {
public:
    // Loads the map from "Collection_levelsresults".
    void read();
    // Keeps the larger of the stored and the new result, then flushes.
    void levelResult(int level, int result);
    // Writes the map back to "Collection_levelsresults".
    void flush();
    // The creep-strength factor of a normal-mode battle on `level`, from how well the player did so far.
    float complexityLevel(int level);

    const std::map<int, int>& results() const { return m_results; }

protected:
    void onCreate() override { read(); }

private:
    std::map<int, int> m_results;
};
