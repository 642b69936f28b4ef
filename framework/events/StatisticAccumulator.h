// The seam through which declarative events count analytics events; the game's analytics service implements it.
#pragma once

#include <string>

#include "framework/values/ParamCollection.h"

class StatisticAccumulator {
public:
    virtual ~StatisticAccumulator() = default;
    // Adds the params to the event being accumulated under that name; `push` sends it.
    virtual void accumulate(const std::string& event, const ParamCollection& params, bool push) = 0;
};

// Installs the accumulator events use (not owned); null removes it, and counting does nothing.
void setStatisticAccumulator(StatisticAccumulator* accumulator);
StatisticAccumulator* statisticAccumulator();
