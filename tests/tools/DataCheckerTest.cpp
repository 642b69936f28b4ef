// The data checker passes the game's own data and names every rule a broken fixture breaks.
#include <gtest/gtest.h>

#include <string>

#include "tools/DataChecker.h"

namespace {

// Turns a list of problems into text for failure messages, one line for each problem in the order
// of the list, as "file: element: message". An empty list gives an empty string. The tests stream
// the result into their assertions, and GoogleTest evaluates streamed values only when an
// assertion fails, so a passing run does not build the text.
std::string describe(const std::vector<tools::DataChecker::Problem>& problems) {
    std::string text;
    // The closing line break keeps neighbouring problems apart when a long list is printed.
    for (const auto& problem : problems) text += problem.file + ": " + problem.element + ": " + problem.message + "\n";
    return text;
}

// The counterpart of the broken fixture below. A rule that is too strict, or game data that breaks
// a rule, shows up here; a rule that no longer notices its breach shows up there. Whoever adds a
// rule to the checker therefore needs both: game data that keeps it, and a fixture entry that
// breaks it.
TEST(DataCheckerTest, GameDataHasNoProblems) {
    tools::DataChecker checker(BRAKMOOR_DATA_DIR);
    // The checker is a named local and not a temporary, so the list stays valid until the end of
    // the test even if it lives inside the checker.
    const auto& problems = checker.check();
    // No problem of whatever kind is tolerated. The message prints the whole list, so that one run
    // shows everything there is to mend in the data.
    EXPECT_TRUE(problems.empty()) << describe(problems);
}

// One row of the table below: a problem that checking the fixture must yield. The file is compared
// in full, while element and message are fragments that may stand anywhere in the reported text.
// Several rows may share a file and an element and differ only in the message, as those for
// ini/units/bat.xml do. The members point at string literals, which live as long as the program,
// so nothing has to be copied or freed.
struct Expected {
    // The path is relative to the checked data folder and must match to the letter: the right
    // message reported for another file does not count. It can also name a folder, as src/art/inv
    // does where frames are missing from an atlas source.
    const char* file;
    // An empty fragment matches because find("") succeeds at position 0 of any string. Short
    // fragments match widely: "unit" is also found in "unit[name=flyer]" and in "machine_unit". A
    // row that must pin down one element among several spells out its name, as
    // "tower[name=cannon]" does.
    const char* element;  // fragment of the element path ("" = any)
    // Only the telling part needs to be quoted, so wording around it can change freely. Where a
    // row quotes numbers, such as "velocity 40 differs from ini/database.xml creeps/velocity row 0
    // (45)", they come from the fixture, and changing a value there means changing the row too.
    const char* message;  // fragment of the message
};

// Each rule broken on purpose in tests/tools/data/broken, with where it must be reported.
const Expected kBrokenFixture[] = {
    {"ini/broken.xml", "", "not readable XML"},
    {"ini/sounds.xml", "sounds", "no entry music_battle2"},
    {"ini/sounds.xml", "wave_start", "literal path"},
    {"ini/platform.xml", "activity_package", "'org.brakmoor.2game' is not a Java package name"},
    {"ini/platform.xml", "ads_game_id", "must be letters, digits"},
    {"ini/platform.xml", "store_url", "'javascript:alert(1)' is not an http or https address"},
    {"ini/platform.xml", "analytics_log", "analytics_log must be no"},
    {"ini/platform.xml", "ads_network", "the game reads no entry ads_network"},
    {"ini/platform.xml", "platform", "no entry simulated_video"},
    {"ini/levelloadingscene.xml", "atlas[name=ui]", "no source folder"},
    {"ini/levelloadingscene.xml", "levelhint99", "levelhint99 names no level"},
    {"ini/levelloadingscene.xml", "levelhint99", "hint hint_missing has no entry"},
    {"ini/levelloadingscene.xml", "advice0", "rolling hint hint_wolves is a level's own hint"},
    {"src/art/game", "", "wave_direction3.png is missing"},
    {"ini/units/grunt.xml", "playsound", "sound ##creep_scream## is not in ini/sounds.xml"},
    {"ini/units/grunt.xml", "wavegenerator/wave[name=grunt]", "healthrate must be above 0"},
    {"ini/units/grunt.xml", "unit[name=grunt]", "velocity 40 differs from ini/database.xml creeps/velocity row 0 (45)"},
    {"ini/units/bat.xml", "unit[name=flyer]", "name must be the file's base name bat"},
    {"ini/units/bat.xml", "node[name=body]", "picture game::bat.png has no source"},
    {"ini/units/bat.xml", "unit", "health must be above 0"},
    {"ini/units/bat.xml", "unit", "velocity must be above 0"},
    {"ini/units/bat.xml", "unit", "lifecost must be at least 1"},
    {"ini/units/bat.xml", "machine_unit", "death stop->stop"},
    {"ini/units/bat.xml", "unit", "unit-info page ini/unitinfo/flyer.xml is missing"},
    {"ini/units/grunt.xml", "unit", "text grunt_info has no entry in every language"},
    {"ini/units/bat.xml", "unit", "the encyclopaedia ini/layers/wiki_units.xml has no item flyer"},
    {"ini/units/bonusitem_mine.xml", "playsound", "sound ##shot_cannon## is the sound of bonusitem_bomb already"},
    {"ini/units/bullets/arrow.xml", "unit", "health must be above 0"},
    {"ini/units/bullets/arrow.xml", "unit", "radius (hit distance) must be above 0"},
    {"ini/units/bullets/arrow.xml", "machine_unit", "start_state must be readyfire"},
    {"ini/units/bullets/arrow.xml", "machine_unit", "havetarget must be no"},
    {"ini/units/bullets/arrow.xml", "areadamage", "areadamage radius must be above 0"},
    {"ini/units/bonusitem_mine.xml", "unit", "unittype must be desant"},
    {"ini/database.xml", "bonusitem_mine", "column count needs 2 rows, has 1"},
    {"ini/towers.xml", "tower[name=cannon]", "minlevel must be 0"},
    {"ini/towers.xml", "tower[name=cannon]", "cost needs one entry per level"},
    {"ini/towers.xml", "tower[name=2bad]", "not a valid XML element name"},
    {"ini/units/towers/cannon1.xml", "unit[name=gun]", "bullet file ini/units/bullets/ball.xml is missing"},
    {"ini/units/towers/cannon1.xml", "unit", "name must be the tower type cannon"},
    {"ini/units/towers/cannon1.xml", "unit", "health must be above 0"},
    {"ini/units/towers/cannon1.xml", "unit", "maxtargets must be at least 1"},
    {"ini/units/towers/cannon1.xml", "params", "charging duration"},
    {"ini/units/towers/cannon1.xml", "unit", "radius 100 differs from ini/database.xml cannon/radius row 0 (120)"},
    {"ini/units/towers/cannon1.xml", "machine_unit", "no seetarget transition may leave readyfire"},
    {"ini/units/towers/cannon1.xml", "unit", "showmenu_sell must be yes"},
    {"ini/units/towers/cannon2.xml", "", "file is missing"},
    {"ini/maps/map0.xml", "level", "background src/art/map1/map1.jpg.svg is missing"},
    {"ini/maps/map0.xml", "normal", "healths must be above 0"},
    {"ini/maps/map0.xml", "normal", "star1 must be at least 1"},
    {"ini/maps/map0.xml", "hard", "star3 <= healths"},
    {"ini/maps/map0.xml", "route[name=1]", "named 0, 1, 2"},
    {"ini/maps/map0.xml", "route[name=1]", "lane left needs at least 2 points"},
    {"ini/maps/map0.xml", "place", "tap area of the place at 100x100"},
    {"ini/maps/map0.xml", "place", "active must be yes"},
    {"ini/maps/map0.xml", "waves", "defaultdelayonewave must exceed wave_cooldown"},
    {"ini/maps/map0.xml", "wave[name=bat]", "not on a route of its layer"},
    {"ini/maps/map1.xml", "normal", "silver offered 1 must rise above the 30 of level 0 (normal)"},
    {"ini/maps/map1.xml", "hard", "total creep health 0 must rise above the 0 of level 0 (hard)"},
    {"ini/maps/map0.xml", "wave[name=bat]", "no route of layer sky"},
    {"ini/maps/map0.xml", "wave[name=bat]", "no bundle"},
    {"ini/maps/map0.xml", "wave[name=grunt]", "healthrate must be above 0"},
    {"ini/maps/map0.xml", "wave[name=grunt]", "routeindex 4 names no route"},
    {"ini/maps/map0.xml", "wave[name=ghost]", "creep ghost has no unit file"},
    {"ini/maps/map0.xml", "waves/wave", "healthrate must be above 0 (a creep of no health is not created), template creep"},
    {"ini/maps/map0.xml", "wave[name=ghost]", "score must be above 0"},
    {"ini/maps/map0.xml", "", "waves_hard is missing"},
    {"ini/maps/map0.xml", "stone", "ini/maps/animations/stone.xml is missing"},
    {"ini/maps/map5.xml", "", "file is missing"},
    {"ini/levels.xml", "levels", "no entry for level 1"},
    {"ini/maps/map7.xml", "", "file is missing"},
    {"ini/gamescene/menucreatetower.xml", "", "file is missing"},
    {"ini/gamescene/top_panel.xml", "panel", "no node named timenorm"},
    {"ini/gamescene/top_panel.xml", "panel", "must be named scorepanel"},
    {"ini/gamescene/top_panel.xml", "path_to_silver", "path names no node amount"},
    {"ini/gamescene/top_panel.xml", "node[name=value]", "text without font"},
    {"ini/gamescene/top_panel.xml", "node[name=value]", "text without fontsize"},
    {"ini/gamescene/victory.xml", "victory", "no node named star3"},
    {"ini/gamescene/victory.xml", "victory", "no event list stars1"},
    {"ini/gamescene/result.xml", "node[name=close]", "text without fontsize"},
    {"ini/gamescene/skillsmenu.xml", "boxitems", "must come before children"},
    {"ini/gamescene/skillsmenu.xml", "node[name=bonusitem_mine]", "callback must be the item name"},
    {"ini/gamescene/skillsmenu.xml", "node[name=bonusitem_mine]", "needs the text bonusitem_mine/count"},
    {"ini/gamescene/skillsmenu.xml", "item[name=bonusitem_ghost]", "has no unit file"},
    {"ini/gamescene/skillsmenu.xml", "item[name=bonusitem_ghost]", "no button named"},
    {"ini/gamescene/gearforwave.xml", "label", "needs a type"},
    {"ini/gamescene/gearforwave.xml", "label", "never removes itself"},
    {"ini/chest.xml", "chests", "no entry for rarity 0"},
    {"ini/chest.xml", "chest", "index 1 is used twice"},
    {"ini/chest.xml", "chest", "time must not be below 0"},
    {"ini/chest.xml", "chest", "probability must be above 0"},
    {"ini/chest.xml", "rewards/reward", "reward type 'treasure' is no reward the game books"},
    {"ini/chest.xml", "rewards/reward", "'landmine' is no bonus item (ini/units/landmine.xml)"},
    {"ini/chest.xml", "rewards/reward", "bonus item bonusitem_mine has no picture src/art/images/items/bonusitem_mine_1.svg"},
    {"ini/chest.xml", "", "bonus item bonusitem_bomb is in no chest"},
    {"ini/layers/wheel.xml", "", "bonus item bonusitem_mine is in no wheel"},
    {"ini/chest.xml", "rewards/reward", "gold must not be below 0"},
    {"ini/chest.xml", "chests", "no entry covers level 4"},
    {"ini/layers/wheel.xml", "node[name=seven]", "count_rewards 7 must divide 360"},
    {"ini/layers/wheel.xml", "node[name=four]", "rewards needs at least one entry"},
    {"ini/layers/wheel.xml", "node[name=wheel]", "no sector node named 3"},
    {"ini/layers/wheel.xml", "node[name=offer]", "duration must be above 0"},
    {"ini/layers/wheel.xml", "node[name=offer]", "score must be gems, silver or gold"},
    {"ini/layers/wheel.xml", "node[name=offer]", "count must be above 0"},
    {"ini/titlescene/layer_short.xml", "title", "no node named play"},
    {"ini/titlescene/layer_short.xml", "node[name=logo]", "picture campaign::logo.png is in an atlas"},
    {"ini/layers/maplayer2.xml", "scenestack", "the map replaces the running scene; a push piles scenes up"},
    {"ini/layers/maplayer2.xml", "map", "no node named back"},
    {"ini/layers/map/levelpack.xml", "node[name=level1]", "callback must be game:0"},
    {"ini/layers/map/levelpack.xml", "node[name=level1]", "no node named star3"},
    {"ini/layers/map/levelpack.xml", "levelpack", "no level button level6"},
    {"ini/layers/map/levelpack.xml", "levelpack", "no node named award"},
    {"ini/layers/map/levelpack.xml", "award_caption", "text island_award_missing has no entry in every language"},
    {"ini/layers/credits.xml", "credits", "are not the sections of CREDITS.md"},
    {"ini/layers/settings.xml", "", "file is missing"},
    {"ini/gearparams.xml", "costcell", "costcell has no v2"},
    {"ini/gearparams.xml", "gearparams", "no powers/critvalue table"},
    {"ini/layers/itemshop.xml", "item[name=bonusitem_ghost]", "bonusitem_ghost has no cost5"},
    {"ini/database.xml", "", "upgrade_cost/scorp needs a price for level 1"},
    {"ini/database.xml", "", "upgrade_cannon/damage needs the rows 0 to 4"},
    {"ini/database.xml", "", "bonusitem_dynamit needs a maxlevel of at least 5"},
    {"src/art/inv", "", "frame gear/rate.png is missing"},
    {"src/art/inv", "", "frame gear/unknown.png is missing"},
    {"src/art/uniticons", "", "frame cannon.png is missing"},
    {"ini/titlescene/layer_short.xml", "title", "loads no atlas uniticons"},
    {"ini/unitinfo/levelaward_power.xml", "", "file is missing"},
    {"ini/layers/garage.xml", "node[name=icon]", "picture world::dynamit.png is in atlas world, which the title does not load"},
    {"ini/unitinfo/levelaward_rate.xml", "gearwindow", "text levelaward_rate_info has no entry in every language"},
    // Texts that tell other gains than ini/gearparams.xml (crit 1 and 2, radius 1 and 2).
    {"lang/languages.xml", "r", "levelaward_crit_info (en) does not say +100 % for level 1, the v1 of powers/crit"},
    {"lang/languages.xml", "r", "levelaward_radius_info (en) does not say +200 % for level 2, the v2 of powers/radius"},
    {"ini/inventory/inventory.xml", "node[name=gearlist]", "gearlist must be of type gearlist"},
    {"ini/inventory/inventory.xml", "", "no node named inventorycounter"},
    {"ini/inventory/inventory.xml", "node[name=unitdetails]", "no slot pos_crit"},
    {"ini/inventory/inventory.xml", "node[name=unitdetails]", "slots of power and rate are closer than twice cell_radius"},
    {"ini/inventory/inventory.xml", "node[name=unitlist]", "itemtemplate names no file"},
    {"ini/inventory/dialog_sellgear.xml", "", "no node named ok"},
    {"ini/inventory/dialog_sellgear.xml", "dialog", "text dialog_untold has no entry"},
    {"ini/inventory/dialog_upgradegear.xml", "", "file is missing"},
    {"ini/tutorial/tutorials.xml", "gone", "tutorial file is missing"},
    {"ini/tutorial/tutorials.xml", "gone", "'after' names no tutorial"},
    {"ini/tutorial/tutorials.xml", "run/level_start", "names no tutorial of the list: ghost"},
    {"ini/tutorial/pause.xml", "tutorial", "pauses the waves must be a blocking layer"},
    {"ini/tutorial/pause.xml", "tutorial", "sets \"blockgamelayer\" and does not undo it"},
    {"ini/tutorial/pause.xml", "tutorial", "sets \"wavespause\" and does not undo it"},
    {"ini/tutorial/pause.xml", "tutorial", "target 'mainlayer/objects/nowhere' names no node"},
    {"ini/tutorial/pointless.xml", "tutorial", "target '.' names no node"},
    {"ini/tutorial/boxed.xml", "tutorial", "target 'interface/boxmenu' names no node"},
    {"ini/tutorial/pause.xml", "tutorial", "addgears: power count must be 1 to 10"},
    {"ini/tutorial/pause.xml", "tutorial", "addgears: 'sword' is no gear kind"},
    {"ini/quests/tree.xml", "quest", "quest name 'bad name' cannot be a save key"},
    {"ini/quests/tree.xml", "quest", "quest file is missing: ini/quests/bad name.xml"},
    {"ini/quests/tree.xml", "quests", "form a cycle"},
    {"ini/quests/loop_a.xml", "quest", "caption has no text in every language"},
    {"ini/quests/loop_a.xml", "quest", "iconpath names no file"},
    {"ini/quests/loop_a.xml", "task", "counts gear finds"},
    {"ini/quests/loop_a.xml", "task", "above level 9"},
    {"ini/quests/loop_a.xml", "task", "has no ':level'"},
    {"ini/quests/loop_a.xml", "task", "no tutorial's \"addgears\" gives gear 'radius'"},
    {"ini/quests/loop_a.xml", "task", "task type 'chores' is no task"},
    {"ini/quests/loop_a.xml", "award", "fewer than one chest"},
    {"ini/quests/loop_a.xml", "award", "reward type 'treasure' is no reward"},
    {"ini/achievements.xml", "achievement", "achievement name '1st' cannot be a save key"},
    {"ini/achievements.xml", "achievement", "event 'dance' is none the battle reports"},
    {"ini/achievements.xml", "achievement", "value of at least 1"},
    {"ini/layers/awardeveryday.xml", "layer", "lacks the node menuitems/2"},
    {"ini/layers/awardeveryday.xml", "layer", "lacks the parameter award_pos"},
};

// Looks for each row of the table among the reported problems. The order of the reports does not
// matter, and one report may satisfy several rows. The comparison runs in one direction: a report
// without a row does not fail the test, so a newly broken rule in the fixture is covered only once
// it has a row of its own.
TEST(DataCheckerTest, BrokenFixtureReportsEveryRuleWithFileAndElement) {
    // The macro and the suffix are joined into one path by the compiler, which requires the macro
    // to expand to a string literal.
    tools::DataChecker checker(BRAKMOOR_TEST_DATA "/broken");
    // A single check serves all the rows. The checker must therefore carry on after a problem:
    // ini/broken.xml cannot be read at all, yet the problems of the other files have to appear in
    // the same list.
    const auto& problems = checker.check();
    for (const Expected& expected : kBrokenFixture) {
        // Starts anew for each row, so that a match of an earlier row cannot cover for a missing
        // one.
        bool found = false;
        // All three comparisons must hold for the same problem. For the row "ini/units/bat.xml",
        // "unit", "velocity must be above 0", a report of that message in ini/units/grunt.xml
        // fails on the file, and a report in bat.xml about the health fails on the message. Once a
        // match is found, the "found ||" in front keeps it and skips the comparisons for the
        // remaining problems.
        for (const auto& problem : problems)
            found = found || (problem.file == expected.file &&
                              problem.element.find(expected.element) != std::string::npos &&
                              problem.message.find(expected.message) != std::string::npos);
        // EXPECT lets the loop go on, so one run names every row that found no match. Each failure
        // prints the full list as well, because a row often fails for a changed wording or element
        // path, and the actual report can then be read beside the expected one.
        EXPECT_TRUE(found) << expected.file << " / " << expected.element << " / " << expected.message << "\nall:\n"
                           << describe(problems);
    }
}

// A folder that does not exist must end in an ordinary report. Both the constructor and check()
// have to return normally for it, since the test catches nothing.
TEST(DataCheckerTest, MissingDataFolderIsReportedNotCrashed) {
    tools::DataChecker checker(BRAKMOOR_TEST_DATA "/no_such_folder");
    const auto& problems = checker.check();
    // The test has to stop here on an empty list, because front() of an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    // Here the message is compared in full, not as a fragment, and it must be the first problem.
    // Further problems after it are allowed.
    EXPECT_EQ(problems.front().message, "folder is missing") << describe(problems);
}

}  // namespace
