/*
 * Keeps one shared hook pointer; installing again replaces it, null removes it.
 */
#include "battle_ui/ChestDropHook.h"

namespace {
ChestDropHook* g_hook = nullptr;
}

void ChestDropHook::install(ChestDropHook* hook) { g_hook = hook; }

ChestDropHook* ChestDropHook::current() { return g_hook; }
