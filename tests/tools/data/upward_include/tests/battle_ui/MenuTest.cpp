#include "tests/battle/Fakes.h"
#include "battle_ui/Menu.h"
