#include "battle/BattleTypes.h"

#include "battle/EventAreaDamage.h"
#include "battle/EventWaveGenerator.h"
#include "framework/mlObjectFactory.h"

void bookBattleTypes() {
    mlObjectFactory::shared().book<EventWaveGenerator>("wavegenerator");
    mlObjectFactory::shared().book<EventAreaDamage>("areadamage");
}
