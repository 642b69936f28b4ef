/*
 * Ties XML type names to the event classes the object factory builds for them. The names must
 * match the data files' spelling, and booking must come before such files are loaded.
 */
#include "battle/BattleTypes.h"

#include "battle/EventAreaDamage.h"
#include "battle/EventCreateUnit.h"
#include "battle/EventKillTarget.h"
#include "battle/EventPlayerDamage.h"
#include "battle/EventWaveGenerator.h"
#include "framework/loader/mlObjectFactory.h"

void bookBattleTypes() {
    mlObjectFactory::shared().book<EventWaveGenerator>("wavegenerator");
    mlObjectFactory::shared().book<EventAreaDamage>("areadamage");
    mlObjectFactory::shared().book<EventCreateUnit>("createunit");
    mlObjectFactory::shared().book<EventPlayerDamage>("playerdamage");
    mlObjectFactory::shared().book<EventKillTarget>("killtarget");
}
