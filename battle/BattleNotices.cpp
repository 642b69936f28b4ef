/*
 * Keeps one replaceable listener pointer, falling back to a silent object so callers need no null
 * check.
 */
#include "battle/BattleNotices.h"

namespace {
BattleNotices g_silentNotices;
BattleNotices* g_installed = nullptr;
}  // namespace

BattleNotices& BattleNotices::shared() { return g_installed ? *g_installed : g_silentNotices; }

void BattleNotices::install(BattleNotices* notices) { g_installed = notices; }
