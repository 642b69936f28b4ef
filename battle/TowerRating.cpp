#include "battle/TowerRating.h"

#include <algorithm>
#include <vector>

#include <pugixml.hpp>

#include "battle/BattleClock.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/Geometry.h"
#include "framework/values/StringUtils.h"
#include "framework/values/ValueConversions.h"

namespace {

// A slowed creep stays this much longer under every tower.
constexpr float kSlowGain = 1.3f;
// A lobbed shell without a flight time of its own flies about this long (its flights spread around
// it).
constexpr float kLobbedFlightTime = 1.0f;
// The burst's ellipse is this much flatter than it is wide: a creep walking down the screen leaves
// it sooner than one walking across.
constexpr float kBurstFlatness = 1.5f;

bool listsLayer(const std::string& layers, const char* layer) { return layers.find(layer) != std::string::npos; }

// The attributes of the "positive" effects of a unit file, which hold its hits and armour.
pugi::xml_node positiveEffects(const pugi::xml_node& unit) { return unit.child("effects").child("positive"); }

// "angle,value,point|...", as a tower's unit file writes where its shots leave it: the point of
// the first item.
engine::Vec2 firstMuzzle(const std::string& text) {
    const std::string item = text.substr(0, text.find('|'));
    std::vector<std::string> parts;
    split(parts, item, ',');
    if (parts.size() < 3) return {};
    return strToPoint(item.substr(parts[0].size() + parts[1].size() + 2));
}

// A shell bursts by the area damage of its death where it has one (its own radius then only says
// how close to the aimed point it lands), otherwise over its own radius.
float burstRadiusOf(const pugi::xml_node& bullet) {
    for (const pugi::xml_node& list : bullet.child("events").children("eventlist")) {
        if (std::string(list.attribute("name").as_string()) != "on_die") continue;
        if (const pugi::xml_node area = list.child("areadamage")) return area.attribute("radius").as_float();
    }
    return bullet.attribute("radius").as_float();
}

}  // namespace

const TowerRating::Creep& TowerRating::creep(const std::string& name) {
    if (auto it = m_creeps.find(name); it != m_creeps.end()) return it->second;
    Creep& creep = m_creeps[name];
    const auto doc = xmlLoader::getDoc("ini/units/" + name + ".xml");
    const pugi::xml_node unit = doc->document_element();
    if (!unit) return creep;
    creep.health = unit.attribute("health").as_float();
    creep.velocity = unit.attribute("velocity").as_float();
    creep.lifeCost = unit.attribute("lifecost").as_int(1);
    creep.flies = std::string(unit.attribute("unitlayer").as_string()) == "sky";
    const pugi::xml_node effects = positiveEffects(unit);
    creep.armor = effects.attribute("armor").as_float();
    creep.iceResist = std::max(effects.attribute("iceResist").as_float(1), 0.01f);
    creep.electroResist = std::max(effects.attribute("electroResist").as_float(1), 0.01f);
    return creep;
}

const TowerRating::Tower& TowerRating::tower(const std::string& kind, unsigned level) {
    const std::string key = kind + std::to_string(level);
    if (auto it = m_towers.find(key); it != m_towers.end()) return it->second;
    Tower& tower = m_towers[key];
    const auto doc = xmlLoader::getDoc("ini/units/towers/" + key + ".xml");
    const pugi::xml_node unit = doc->document_element();
    if (!unit) return tower;
    tower.radius = unit.attribute("radius").as_float();
    tower.maxTargets = std::max(unit.attribute("maxtargets").as_int(1), 1);
    if (unit.attribute("damagebysector").as_bool()) {
        const auto doc = xmlLoader::getDoc(unit.attribute("bullet").as_string());
        const pugi::xml_node bullet = doc->document_element();
        tower.burstRadius = burstRadiusOf(bullet);
        // On average half a step's flight inside the radius it lands within.
        const float halfStep = bullet.attribute("velocity").as_float() * BattleClock::kStep / 2;
        const std::string trajectory = bullet.attribute("trajectory").as_string();
        if (trajectory == "line")
            tower.burstShortfall = std::max(bullet.attribute("radius").as_float() - halfStep, 0.0f);
        if (trajectory == "parabolic" && !bullet.attribute("steering").as_bool())
            tower.flightTime = bullet.attribute("parabolicduration").as_float(kLobbedFlightTime);
    }
    tower.muzzle = firstMuzzle(unit.attribute("bullet_params").as_string());
    const std::string layers = unit.attribute("allowtargets").as_string();
    tower.hitsGround = listsLayer(layers, "earth");
    tower.hitsFlyers = listsLayer(layers, "sky");
    const pugi::xml_node effects = positiveEffects(unit);
    tower.damage = effects.attribute("damage").as_float();
    tower.chill = effects.attribute("iceRate").as_float() * effects.attribute("iceTime").as_float();
    tower.shock = effects.attribute("electroRate").as_float() * effects.attribute("electroTime").as_float();
    tower.slows = effects.attribute("velocityRate").as_float(1) < 1;
    const pugi::xml_node params = unit.child("machine_unit").child("params");
    const float charging = params.child("state_charging").attribute("duration").as_float();
    const float delay = params.child("state_readyfire").attribute("delay").as_float();
    tower.period = std::max(charging + delay, 0.1f);
    return tower;
}

bool TowerRating::burstHits(const Tower& tower, const engine::Vec2& towerPoint, const engine::Vec2& creepPoint) {
    if (tower.burstRadius <= 0) return true;
    const engine::Vec2 start = towerPoint + tower.muzzle;
    const engine::Vec2 way = creepPoint - start;
    const float distance = way.length();
    engine::Vec2 burst = creepPoint;
    if (tower.burstShortfall > 0)
        burst = distance <= tower.burstShortfall ? start : creepPoint - way * (tower.burstShortfall / distance);
    return checkRadiusByEllipse(burst, creepPoint, tower.burstRadius);
}

float TowerRating::aimedHitShare(const Tower& tower, float velocity) {
    if (tower.burstRadius <= 0 || tower.flightTime <= 0) return 1;
    // The creep is that far from the burst when the shell lands: still within it whichever way the
    // road runs while less than the ellipse's height, out of it whichever way beyond its width,
    // and in between the more likely the shorter the walk.
    const float walked = velocity * tower.flightTime;
    const float surely = tower.burstRadius / kBurstFlatness;
    return std::clamp((tower.burstRadius - walked) / (tower.burstRadius - surely), 0.0f, 1.0f);
}

float TowerRating::damagePerSecond(const std::string& kind, unsigned level, const std::string& creepName) {
    const Tower& shooter = tower(kind, level);
    const Creep& target = creep(creepName);
    if (!(target.flies ? shooter.hitsFlyers : shooter.hitsGround)) return 0;
    const float hit = shooter.damage * std::max(1 - target.armor / 100, 0.0f) + shooter.chill / target.iceResist +
                      shooter.shock / target.electroResist;
    const float slowing = shooter.slows ? kSlowGain : 1.0f;
    return hit * slowing / shooter.period;
}
