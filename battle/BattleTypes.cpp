#include "battle/BattleTypes.h"

#include "battle/EventWaveGenerator.h"
#include "framework/mlObjectFactory.h"

void bookBattleTypes() { mlObjectFactory::shared().book<EventWaveGenerator>("wavegenerator"); }
