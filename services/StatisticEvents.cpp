/*
 * Turns game events into parameter collections and passes them to send. Events take one of three
 * routes: sendOnce checks a saved flag and adds the standard parameters, levelEvent adds the
 * standard parameters with the level and its mode, and the rest fill a collection of their own.
 * The shared state is the user data, which supplies the progress figures and holds the once flags.
 * Calling a once-only function again is harmless, so callers need not remember what was reported.
 */
#include "services/StatisticEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/ServicePlugin.h"
#include "storage/UserData.h"

namespace statistic {

namespace {

UserData& userData() { return Singlton<UserData>::shared(); }

// A once-only event with the standard parameters and those `fill` adds.
template <typename Fill>
void sendOnce(const std::string& key, const std::string& event, Fill fill) {
    // The check itself sets the flag, before the event is built, so an event dropped further on is
    // not tried again later.
    if (alreadySended(key)) return;
    ParamCollection params;
    params["event"] = event;
    fetchStandart(params);
    fill(params);
    send(params);
}

ParamCollection levelEvent(const std::string& event, int level, int mode) {
    ParamCollection params;
    params["event"] = event;
    fetchStandart(params);
    params["level_index"] = std::to_string(level);
    params["level_gamemode"] = gameMode(mode);
    return params;
}

// Zero stars mean a lost battle: 3 stars on a first run give "level_firstrun_finished", 0 stars on
// a replay "level_failed".
const char* levelEndEvent(int stars, bool firstRun) {
    if (stars > 0) return firstRun ? "level_firstrun_finished" : "level_finished";
    return firstRun ? "level_firstrun_failed" : "level_failed";
}

}  // namespace

void send(const ParamCollection& params) { ServicePlugin::shared().sendStatistic(params); }

bool alreadySended(const std::string& key) {
    const std::string flag = kOncePrefix + key;
    // Tested before anything is written, because a flag that cannot be stored would read as unset
    // on every call.
    if (!mlUserData::isValidKey(flag)) {
        engine::logOnce("statistic: the once flag '%s' cannot be saved; its event counts as sent", flag.c_str());
        return true;
    }
    UserData& data = userData();
    if (data.get<bool>(flag, false)) return true;
    data.write(flag, true);
    data.save();
    return false;
}

void fetchStandart(ParamCollection& params) {
    UserData& data = userData();
    const int passed = data.level_getCountPassed();
    // Levels 0 … passed, the first unpassed one included, but only levels that exist.
    const int last = std::min(passed, data.levelCount() - 1);
    int stars = 0, replays = 0;
    for (int level = 0; level <= last; ++level) {
        // Modes 0 and 1 are added together, so a level played in both counts twice towards the
        // totals.
        stars += data.level_getScoresByIndex(level, 0) + data.level_getScoresByIndex(level, 1);
        replays += data.level_getReplayCount(level, 0) + data.level_getReplayCount(level, 1);
    }
    params["player_level"] = std::to_string(passed);
    params["total_stars"] = std::to_string(stars);
    params["total_level_replays"] = std::to_string(replays);
}

std::string gameMode(int mode) { return mode == 0 ? "normal" : "hard"; }

void inventory_first_visit() {
    sendOnce("inventory_first_visit", "inventory_first_visit", [](ParamCollection&) {});
}

void inventory_first_upgrade(const std::string& gearName, int gearLevel) {
    // Capturing by reference is sound here because sendOnce runs the lambda before it returns and
    // does not keep it.
    sendOnce("inventory_first_upgrade", "inventory_first_upgrade", [&](ParamCollection& params) {
        params["gear_name"] = gearName;
        params["gear_level"] = std::to_string(gearLevel);
    });
}

void inventory_first_sell(const std::string& gearName, int gearLevel, int gems) {
    sendOnce("inventory_first_sell", "inventory_first_sell", [&](ParamCollection& params) {
        params["gear_name"] = gearName;
        params["gear_level"] = std::to_string(gearLevel);
        params["scores_crystals"] = std::to_string(gems);
    });
}

void inventory_first_expand(int gems, int capacity, int freeSpace) {
    sendOnce("inventory_first_expand", "inventory_first_expand", [&](ParamCollection& params) {
        params["scores_crystals"] = std::to_string(gems);
        params["inventory_capacity"] = std::to_string(capacity);
        params["inventory_freespace"] = std::to_string(freeSpace);
    });
}

void level_tower_build(const std::string& unitName, int level, int mode) {
    // No flag is involved, so every tower built is reported; the same holds for upgrades and
    // sales.
    ParamCollection params = levelEvent("level_tower_build", level, mode);
    params["unit_name"] = unitName;
    send(params);
}

void level_tower_upgrade(const std::string& unitName, int unitLevel, int level, int mode) {
    ParamCollection params = levelEvent("level_tower_upgrade", level, mode);
    params["unit_name"] = unitName;
    params["unit_level"] = std::to_string(unitLevel);
    send(params);
}

void level_tower_sell(const std::string& unitName, int unitLevel, int level, int mode) {
    ParamCollection params = levelEvent("level_tower_sell", level, mode);
    params["unit_name"] = unitName;
    params["unit_level"] = std::to_string(unitLevel);
    send(params);
}

void level_started(int level, int mode, int gold) {
    // The first start of a level thus sends two events, this one and "level_started"; later starts
    // send only the second.
    level_started_once_for_level(level);
    ParamCollection params = levelEvent("level_started", level, mode);
    params["level_replay"] = std::to_string(userData().level_getReplayCount(level, mode));
    params["scores_levelpremium"] = std::to_string(gold);
    send(params);
}

void level_started_once_for_level(int level) {
    // The level number is part of the key but the mode is not, so level 4 is reported once whether
    // it is first started as normal or hard.
    sendOnce("level_started_once_for_level" + std::to_string(level), "level_started_once_for_level",
             [&](ParamCollection& params) { params["level_index"] = std::to_string(level); });
}

void level_finished(int stars, int level, int mode, bool firstRun) {
    // Comes before the return below, so the per-level event does not depend on the first-run flag.
    // When the same battle end is reported a second time, its own flag stops it.
    level_finished_once_for_level(stars, level);
    // The key names no level, so one first-run event leaves per profile. The order of the test
    // matters: a replay skips alreadySended and so does not use up the flag.
    if (firstRun && alreadySended("level_finished_first")) return;
    ParamCollection params;
    params["event"] = levelEndEvent(stars, firstRun);
    params["level_stars"] = std::to_string(stars);
    params["level_replay"] = std::to_string(userData().level_getReplayCount(level, mode));
    params["level_index"] = std::to_string(level);
    send(params);
}

void level_finished_once_for_level(int stars, int level) {
    // The stars sent are those of the first end reported for the level; later results do not
    // update them.
    sendOnce("level_finished_once_for_level" + std::to_string(level), "level_finished_once_for_level",
             [&](ParamCollection& params) {
                 params["level_index"] = std::to_string(level);
                 params["level_stars"] = std::to_string(stars);
             });
}

void quest_complite(const std::string& quest) {
    // Each quest has a flag of its own, separate from the one quest_award uses, so completing a
    // quest does not silence its award.
    sendOnce("quest_complite" + quest, "quest_complite", [&](ParamCollection& params) { params["quest"] = quest; });
}

void quest_award(const std::string& quest) {
    sendOnce("quest_award" + quest, "quest_award", [&](ParamCollection& params) {
        params["quest"] = quest;
        // The level is read from text saved under the quest's name, and is sent empty when nothing
        // was stored.
        params["quest_complited_onlevel"] = userData().get_str("questcompliteonlevel" + quest, "");
    });
}

void hystory_chooseEnd(const std::string& choice) {
    // Sent on every call and without the standard parameters, so a choice made again is reported
    // again.
    ParamCollection params;
    params["event"] = "hystory_choose_end";
    params["answer"] = choice;
    send(params);
}

}  // namespace statistic
