/*
 * Keeps the one accumulator that events share, null until one is installed.
 */
#include "framework/events/StatisticAccumulator.h"

namespace {
StatisticAccumulator* g_accumulator = nullptr;
}  // namespace

void setStatisticAccumulator(StatisticAccumulator* accumulator) { g_accumulator = accumulator; }

StatisticAccumulator* statisticAccumulator() { return g_accumulator; }
