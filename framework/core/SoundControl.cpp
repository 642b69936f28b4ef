/*
 * Holds the one sound control pointer, null until one is installed.
 */
#include "framework/core/SoundControl.h"

namespace {
SoundControl* g_control = nullptr;
}  // namespace

void setSoundControl(SoundControl* control) { g_control = control; }

SoundControl* soundControl() { return g_control; }
