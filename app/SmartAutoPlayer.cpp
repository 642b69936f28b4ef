#include "app/SmartAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleAccounts.h"
#include "battle/TowerPlace.h"
#include "battle/TowerRating.h"
#include "battle/TripleRoute.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
#include "battle/mlTowersInfo.h"
#include "battle/mlUnitInfo.h"
#include "battle_ui/BoxMenu.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/MenuCreateTower.h"
#include "battle_ui/MenuItemCooldown.h"
#include "framework/values/Geometry.h"

namespace {

// Silver is kept for the best investment unless one within this share of its worth is at hand.
constexpr float kGoodEnough = 0.7f;
// The road is walked in steps of this many points to measure what a tower covers.
constexpr float kCoverageStep = 8.0f;
// Creeps this close to one another are a bunch a bonus item hits at once; this many make one
// worth an item.
constexpr float kBunchRadius = 90.0f;
constexpr size_t kBunchSize = 5;
// A creep with less than this share of the longest road ahead is about to cost lives.
constexpr float kAlmostThrough = 0.2f;
// After a plan found nothing to tap, builds and upgrades wait this many battle steps.
constexpr long kRetrySteps = 20;
// Each wave counts this much less than the one before it: the next waves need towers now, the
// later ones only claim places that suit them.
constexpr float kLaterWaveWeight = 0.8f;
// A creep counts as stopped once the towers along its road can deal it this many times its
// health: shots miss, towers turn to other creeps and healers mend.
constexpr float kMargin = 3.0f;
// A burst hits no more creeps than this however close they walk.
constexpr float kMostBurstHits = 4.0f;
// Creeps released closer than this come as a crowd whose shares the towers cannot split finer.
constexpr float kMinSpacing = 0.3f;

// The way a creep still has to walk: to the next point of its road, and on to the end (the
// mover drops the points it has passed).
float wayAhead(const Unit& creep) {
    const RoutePoints& route = creep.getMover().getRoute();
    if (route.empty()) return 0;
    float ahead = creep.getPosition().distance(route.front().position);
    for (size_t i = 1; i < route.size(); ++i) ahead += route[i - 1].position.distance(route[i].position);
    return ahead;
}

// The length of the longest road's main lane.
float longestRoad(GameLayer& layer) {
    float longest = 0;
    for (const TripleRoute& route : layer.getGameBoard().getCreepsRoutes()) {
        float road = 0;
        for (size_t i = 1; i < route.main.size(); ++i) road += route.main[i - 1].position.distance(route.main[i].position);
        longest = std::max(longest, road);
    }
    return longest;
}

std::vector<Unit*> creepsOnField(GameLayer& layer) {
    std::vector<Unit*> creeps;
    for (const auto& unit : layer.getGameBoard().getUnits()) {
        if (unit->getType() == kUnitTypeCreep && unit->getCurrentHealth() > 0) creeps.push_back(unit.get());
    }
    return creeps;
}

// The towers standing on places: the units of a tower kind of the catalogue (the arrows and
// shells they fire are units of the tower type as well). Taken from the board's list, whose
// order does not depend on whether the map was walked for drawing.
std::vector<Unit*> towersOnField(GameLayer& layer) {
    std::vector<std::string> kinds;
    mlTowersInfo::shared().fetch(kinds);
    std::vector<Unit*> towers;
    for (const auto& unit : layer.getGameBoard().getUnits()) {
        if (unit->getType() != kUnitTypeTower) continue;
        if (std::find(kinds.begin(), kinds.end(), unit->getName()) != kinds.end()) towers.push_back(unit.get());
    }
    return towers;
}

// The first bonus item of the battle's box in stock and done with its cooldown, or an empty name.
std::string readyBonusItem(GameLayer& layer) {
    if (layer.getBoxMenus().empty()) return {};
    BoxMenu* box = layer.getBoxMenus().front().get();
    for (const auto& [name, item] : box->getItems()) {
        const MenuItemCooldown* button = box->getButton(name);
        if (box->isItemActive(name) && button && button->stateId() == MenuItemCooldown::kIdle) return name;
    }
    return {};
}

// The middle of the biggest bunch of creeps, and how many it holds.
std::pair<engine::Vec2, size_t> biggestBunch(const std::vector<Unit*>& creeps) {
    engine::Vec2 centre;
    size_t most = 0;
    for (const Unit* creep : creeps) {
        engine::Vec2 sum;
        size_t count = 0;
        for (const Unit* other : creeps) {
            if (creep->getPosition().distance(other->getPosition()) > kBunchRadius) continue;
            sum = sum + other->getPosition();
            ++count;
        }
        if (count > most) {
            most = count;
            centre = sum * (1.0f / static_cast<float>(count));
        }
    }
    return {centre, most};
}

}  // namespace

void SmartAutoPlayer::plan(GameLayer& layer) {
    if (!layer.isTouchNormal()) return;
    if (planRescue(layer)) return;
    // A build menu still opening or closing takes no tap; what to build waits for it.
    if (layer.getBuildMenu() && layer.getBuildMenu()->isAnimating()) return;
    (void)(planInvestment(layer) || planEarlyCall(layer));
}

void SmartAutoPlayer::planGivenUp(GameLayer& layer) {
    m_investAfter = layer.getGameBoard().getClock().getSteps() + kRetrySteps;
}

bool SmartAutoPlayer::planRescue(GameLayer& layer) {
    const std::string item = readyBonusItem(layer);
    if (item.empty()) return false;
    const std::vector<Unit*> creeps = creepsOnField(layer);
    const auto [centre, size] = biggestBunch(creeps);
    if (size >= kBunchSize) {
        planMenuClosing(layer);
        planBonusItemAt(item, layer.mapToScreen(centre));
        return true;
    }
    const float almostThrough = kAlmostThrough * longestRoad(layer);
    for (const Unit* creep : creeps) {
        if (wayAhead(*creep) >= almostThrough) continue;
        planMenuClosing(layer);
        planBonusItemAt(item, layer.mapToScreen(creep->getPosition()));
        return true;
    }
    return false;
}

bool SmartAutoPlayer::planInvestment(GameLayer& layer) {
    if (layer.getGameBoard().getClock().getSteps() < m_investAfter) return false;
    // Every wave still to come counts: a place taken by a ground tower is lost to the flyers of
    // a later wave.
    const std::vector<Investment> options = investments(layer, comingCreeps(layer));
    if (options.empty()) return false;
    const Investment* chosen = choose(options, BattleAccounts::shared().getMoney(ScoreCounter::kSilver),
                                      towersOnField(layer).empty());
    if (!chosen || chosen->value <= 0) return false;
    planMenuClosing(layer);
    const engine::Vec2 point = layer.mapToScreen(chosen->mapPoint);
    if (chosen->build) {
        const std::string kind = chosen->kind;
        planBuildAt(point, [kind](GameLayer& l) { return towerButton(l, kind); });
    } else {
        planUpgradeAt(point);
    }
    return true;
}

const SmartAutoPlayer::Investment* SmartAutoPlayer::choose(const std::vector<Investment>& options, int silver,
                                                          bool noTowers) {
    const Investment* best = nullptr;
    for (const Investment& option : options) {
        if (!best || option.perSilver() > best->perSilver()) best = &option;
    }
    // The best the silver covers, unless it is clearly worse than the best: then the silver waits
    // for that one. With no tower standing yet, any tower beats none.
    const float enough = noTowers ? 0.0f : kGoodEnough * best->perSilver();
    const Investment* chosen = nullptr;
    for (const Investment& option : options) {
        if (option.cost > silver || option.perSilver() < enough) continue;
        if (!chosen || option.perSilver() > chosen->perSilver()) chosen = &option;
    }
    return chosen;
}

bool SmartAutoPlayer::planEarlyCall(GameLayer& layer) {
    if (!creepsOnField(layer).empty()) return false;
    return planWaveCall(layer);
}

std::vector<SmartAutoPlayer::Coming> SmartAutoPlayer::comingCreeps(GameLayer& layer) {
    std::vector<Coming> coming;
    float weight = 1;
    for (const WaveInfo& wave : WaveGenerator::shared().getWaves()) {
        const float spacing = std::max(wave.duration() / static_cast<float>(std::max<size_t>(wave.size(), 1)), kMinSpacing);
        for (size_t c = 0; c < wave.size(); ++c) {
            const UnitLayer creepLayer = mlUnitInfo::shared().info(wave.names[c]).layer;
            const TripleRoute* route = layer.getGameBoard().routeFor(creepLayer, wave.routeIndices[c]);
            const float health = TowerRating::shared().creep(wave.names[c]).health * wave.healthRates[c];
            if (route && health > 0) coming.push_back({wave.names[c], route, health, spacing, weight, 0});
        }
        weight *= kLaterWaveWeight;
    }
    for (const Unit* tower : towersOnField(layer)) {
        for (Coming& creep : coming) creep.dealt += damageOn(tower->getName(), tower->getLevel(), tower->getPosition(), creep);
    }
    return coming;
}

std::vector<SmartAutoPlayer::Investment> SmartAutoPlayer::investments(GameLayer& layer,
                                                                      const std::vector<Coming>& coming) {
    std::vector<Investment> options;
    BattleAccounts& accounts = BattleAccounts::shared();
    const MenuCreateTower* menu = layer.getBuildMenu();
    std::vector<std::string> kinds;
    mlTowersInfo::shared().fetch(kinds);
    const std::vector<float> none(coming.size(), 0.0f);
    for (const auto& place : layer.getTowerPlaces()) {
        if (!place->getActive() || !menu) continue;
        for (const std::string& kind : kinds) {
            if (!menu->offers(kind)) continue;
            const float value = stoppedLives(coming, none, damagesOn(kind, 1, place->getPosition(), coming));
            options.push_back({value, accounts.getTowerCost(kind, 1), place->getPosition(), kind, true});
        }
    }
    if (!layer.getTowerMenu()) return options;
    for (const Unit* tower : towersOnField(layer)) {
        const unsigned level = tower->getLevel();
        if (level >= tower->getMaxLevel()) continue;
        const std::string& kind = tower->getName();
        const float value = stoppedLives(coming, damagesOn(kind, level, tower->getPosition(), coming),
                                         damagesOn(kind, level + 1, tower->getPosition(), coming));
        options.push_back({value, accounts.getTowerCost(kind, static_cast<int>(level) + 1), tower->getPosition(), kind,
                           false});
    }
    return options;
}

float SmartAutoPlayer::damageOn(const std::string& kind, unsigned level, const engine::Vec2& point,
                                const Coming& creep) {
    TowerRating& rating = TowerRating::shared();
    const float velocity = rating.creep(creep.name).velocity;
    if (velocity <= 0) return 0;
    const TowerRating::Tower& tower = rating.tower(kind, level);
    const float seconds = coveredLength(point, tower, *creep.route) / velocity;
    // The tower shares its shots among the creeps in its reach at once (one every `spacing`
    // seconds); a burst also hits the neighbours within its radius, and a lobbed one may land
    // behind the creep it was aimed at, where only the creeps following it walk into it.
    const float gap = creep.spacing * velocity;
    const float hits = tower.burstRadius > 0 ? std::min(TowerRating::aimedHitShare(tower, velocity) +
                                                            2 * tower.burstRadius / gap,
                                                        kMostBurstHits)
                                             : 1.0f;
    const float targets = static_cast<float>(tower.maxTargets);
    const float inReach = std::max(seconds / creep.spacing, 1.0f);
    const float share = std::min(targets * hits / inReach, 1.0f);
    return rating.damagePerSecond(kind, level, creep.name) * seconds * share;
}

std::vector<float> SmartAutoPlayer::damagesOn(const std::string& kind, unsigned level, const engine::Vec2& point,
                                              const std::vector<Coming>& coming) {
    std::vector<float> damages;
    damages.reserve(coming.size());
    for (const Coming& creep : coming) damages.push_back(damageOn(kind, level, point, creep));
    return damages;
}

float SmartAutoPlayer::stoppedLives(const std::vector<Coming>& coming, const std::vector<float>& before,
                                    const std::vector<float>& after) {
    float lives = 0;
    for (size_t i = 0; i < coming.size(); ++i) {
        const Coming& creep = coming[i];
        const float needed = kMargin * creep.health;
        const float now = std::min(creep.dealt, needed);
        const float then = std::min(creep.dealt - before[i] + after[i], needed);
        lives += (then - now) / needed * static_cast<float>(TowerRating::shared().creep(creep.name).lifeCost) * creep.weight;
    }
    return lives;
}

float SmartAutoPlayer::coveredLength(const engine::Vec2& point, const TowerRating::Tower& tower,
                                     const TripleRoute& route) {
    const auto key = std::make_tuple(point.x, point.y, &tower, &route);
    if (auto it = m_coverage.find(key); it != m_coverage.end()) return it->second;
    float covered = 0;
    for (size_t i = 1; i < route.main.size(); ++i) {
        const engine::Vec2& from = route.main[i - 1].position;
        const engine::Vec2& to = route.main[i].position;
        const float span = from.distance(to);
        const int samples = std::max(1, static_cast<int>(span / kCoverageStep));
        for (int s = 0; s < samples; ++s) {
            const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(samples);
            const engine::Vec2 at = from + (to - from) * t;
            if (checkRadiusByEllipse(point, at, tower.radius) && TowerRating::burstHits(tower, point, at)) covered += span / static_cast<float>(samples);
        }
    }
    return m_coverage[key] = covered;
}
