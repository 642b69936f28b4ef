// The analytics events of the game, one function per kind of game event, with the rules for
// events sent only once per profile. Every one leaves through ServicePlugin::sendStatistic.
// They take plain values: the battle's reports are built from its units in the application.
#pragma once

#include <string>

#include "framework/values/ParamCollection.h"

namespace statistic {

// The user-data flag of a once-only event is this prefix and the event's key.
inline constexpr char kOncePrefix[] = "stat_already_sended";

void send(const ParamCollection& params);
// True when the once-only event of `key` was sent already; otherwise flags it (and saves the
// flag at once, so a quit does not forget it) and answers false. A key the save cannot store
// counts as sent, told once, so the event cannot repeat on every call.
bool alreadySended(const std::string& key);
// "player_level", "total_stars" and "total_level_replays", over the passed levels and the
// first unpassed one, never beyond the levels the game holds.
void fetchStandart(ParamCollection& params);
// "normal" for mode 0, "hard" otherwise.
std::string gameMode(int mode);

void inventory_first_visit();
void inventory_first_upgrade(const std::string& gearName, int gearLevel);
void inventory_first_sell(const std::string& gearName, int gearLevel, int gems);
void inventory_first_expand(int gems, int capacity, int freeSpace);

void level_tower_build(const std::string& unitName, int level, int mode);
void level_tower_upgrade(const std::string& unitName, int unitLevel, int level, int mode);
void level_tower_sell(const std::string& unitName, int unitLevel, int level, int mode);
// The first wave of a battle started; `gold` is the premium money kept between battles.
void level_started(int level, int mode, int gold);
void level_started_once_for_level(int level);
// The end of a battle, once as a replay and once as a possible first run. The level's result
// for the difficulty factor is the board's own business, not the analytics'.
void level_finished(int stars, int level, int mode, bool firstRun);
void level_finished_once_for_level(int stars, int level);

void quest_complite(const std::string& quest);
void quest_award(const std::string& quest);
void hystory_chooseEnd(const std::string& choice);

}  // namespace statistic
