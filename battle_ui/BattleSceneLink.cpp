/*
 * Holds the installed link as a plain, unowned pointer.
 */
#include "battle_ui/BattleSceneLink.h"

namespace {
BattleSceneLink* g_link = nullptr;
}

void BattleSceneLink::install(BattleSceneLink* link) { g_link = link; }

BattleSceneLink* BattleSceneLink::current() { return g_link; }
