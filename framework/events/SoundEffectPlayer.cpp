/*
 * Keeps the one sound player that events share, null until installed.
 */
#include "framework/events/SoundEffectPlayer.h"

namespace {
SoundEffectPlayer* g_player = nullptr;
}  // namespace

void setSoundEffectPlayer(SoundEffectPlayer* player) { g_player = player; }

SoundEffectPlayer* soundEffectPlayer() { return g_player; }
