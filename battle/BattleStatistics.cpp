/*
 * Holds the installed reporter as a plain pointer, with a do-nothing object standing in when it is
 * null.
 */
#include "battle/BattleStatistics.h"

namespace {
BattleStatistics g_silentStatistics;
BattleStatistics* g_installed = nullptr;
}  // namespace

BattleStatistics& BattleStatistics::shared() { return g_installed ? *g_installed : g_silentStatistics; }

void BattleStatistics::install(BattleStatistics* statistics) { g_installed = statistics; }
