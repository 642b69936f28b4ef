// The data checker's rule for the difficulty curve of the first island: in each mode, every level
// asks more than the one before it, in the total health of its creeps and in the silver it
// offers (its start silver and what its creeps pay). The autoplay's measured curve
// (tools/balance_report.sh) rests on that rise.
#include <string>

#include "tools/DataChecker.h"

namespace tools {

namespace {

// A creep entry's own value of an attribute, else its wave's.
float ownOrWaves(pugi::xml_node creep, pugi::xml_node wave, const char* name) {
    return creep.attribute(name) ? creep.attribute(name).as_float() : wave.attribute(name).as_float();
}

}  // namespace

float DataChecker::creepHealth(const std::string& name) {
    Doc doc;
    return load("ini/units/" + name + ".xml", doc, false) ? doc.top().attribute("health").as_float() : 0.0f;
}

DataChecker::LevelSize DataChecker::levelSize(pugi::xml_node waves, pugi::xml_node mode) {
    LevelSize size;
    size.silver = mode.attribute("startscore").as_float();
    const float rate = mode.attribute("rate").as_float(1);
    for (pugi::xml_node wave : waves.children("wave")) {
        if (wave.attribute("count")) {
            const float count = wave.attribute("count").as_float();
            size.health += count * creepHealth(wave.attribute("name").value()) * wave.attribute("healthrate").as_float() * rate;
            size.silver += count * wave.attribute("score").as_float();
            continue;
        }
        for (pugi::xml_node creep : wave.children("creep")) {
            size.health += creepHealth(creep.attribute("name").value()) * ownOrWaves(creep, wave, "healthrate") * rate;
            size.silver += ownOrWaves(creep, wave, "score");
        }
    }
    return size;
}

void DataChecker::checkRisingLevels() {
    for (const char* mode : {"normal", "hard"}) {
        LevelSize before;
        for (int index = 0; index < kIslandLevels; ++index) {
            const std::string file = "ini/maps/map" + std::to_string(index) + ".xml";
            Doc doc;
            if (!load(file, doc, false)) break;
            pugi::xml_node level = doc.top();
            pugi::xml_node section = level.child(mode) ? level.child(mode) : level;
            const LevelSize size = levelSize(level.child(std::string(mode) == "normal" ? "waves" : "waves_hard"), section);
            const std::string previous = " of level " + std::to_string(index - 1) + " (";
            if (index > 0 && size.health <= before.health)
                report(file, section, "total creep health " + std::to_string(int(size.health)) + " must rise above the " +
                                          std::to_string(int(before.health)) + previous + mode + ")");
            if (index > 0 && size.silver <= before.silver)
                report(file, section, "silver offered " + std::to_string(int(size.silver)) + " must rise above the " +
                                          std::to_string(int(before.silver)) + previous + mode + ")");
            before = size;
        }
    }
}

}  // namespace tools
