// A model that reaches up into its screen.
#pragma once

#include "battle_ui/Menu.h"
