/*
 * Runs one battle: reads a level file into routes, tower places, waiting units and waves, then
 * advances everything in fixed steps. WaveGenerator reports to the board as its listener, and the
 * layer is told what to show. Living units sit in m_units and those in their death in m_dying,
 * while the base unit is held apart. Units may add or remove others while they update, so each
 * step works on a copy of both lists.
 */
#include "battle/GameBoard.h"

#include <algorithm>
#include <sstream>

#include "battle/BattleAccounts.h"
#include "battle/BattleStatistics.h"
#include "battle/BattleWallet.h"
#include "battle/GameLayerInterface.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveGenerator.h"
#include "battle/WaveInfo.h"
#include "battle/mlUnitInfo.h"
#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"
#include "framework/nodes/NodeExt.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

// Level files are written in design units at this scale.
constexpr float kDesignScale = 1.0f;

// What the level's numbers may be; anything else is damage and reads as the default.
constexpr ValueRange<float> kPositionRange{-100000, 100000};
constexpr ValueRange<float> kDistanceRange{0, 100000};
constexpr ValueRange<int> kLivesRange{0, 1000000};
constexpr ValueRange<int> kPriceRange{0, 100000000};
// Also bounds the radius of a tower place, so a change made for creep rates changes that limit
// too.
constexpr ValueRange<float> kRateRange{0, 1000};
constexpr ValueRange<float> kDelayRange{0, 86400};

// The fallback stands in only for a missing attribute; one that is present is converted whatever
// its text.
template <class T>
T attr(const pugi::xml_node& element, const char* name, T fallback) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? strTo<T>(attribute.as_string()) : fallback;
}

engine::Vec2 scaledPosition(const pugi::xml_node& element) {
    return {checkedAttribute(element, "x", 0.0f, kPositionRange) * kDesignScale,
            checkedAttribute(element, "y", 0.0f, kPositionRange) * kDesignScale};
}

// The section, or an empty node with one log line when it is absent.
pugi::xml_node section(const pugi::xml_node& root, const char* name, const char* missingLine) {
    // An empty pugixml node has no children, so a missing section loads as an empty list and the
    // level goes on.
    const pugi::xml_node found = root.child(name);
    if (!found) engine::log("%s", missingLine);
    return found;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, ',');) {
        if (!piece.empty()) pieces.push_back(piece);
    }
    return pieces;
}

bool isRouteUnit(Unit* unit) { return unit->getParamCollection().get<bool>("routeunit"); }

const char* const kUnitsFolder = "ini/units";
std::string unitFile(const std::string& name) { return name + ".xml"; }

// Not owned. The newest board takes this over, and the destructor of an older one then leaves it
// alone.
GameBoard* g_current = nullptr;

}  // namespace

GameBoard* GameBoard::current() { return g_current; }

// Installs the board in shared places: the current board, the random stream, the wave listener and
// the resolver of dynamic route points. They refer to this object, so the destructor has to take
// them back.
GameBoard::GameBoard(GameLayerInterface& layer) : m_layer(layer), m_random(getRandomSeed()) {
    g_current = this;
    useRandomStream(&m_random);
    WaveGenerator::shared().setListener(this);
    RoutePoint::setResolver([this](RoutePoint& point) { refreshDynamicRoute(point); });
}

GameBoard::~GameBoard() {
    WaveGenerator::shared().setListener(nullptr);
    RoutePoint::setResolver(nullptr);
    if (g_current == this) g_current = nullptr;
    if (getRandomStream() == &m_random) useRandomStream(nullptr);
}

// Routes, places and units are read into locals first. The routes must be complete before
// loadUnits looks them up, and handed over before the first preset units enter.
void GameBoard::loadLevel(int levelIndex, GameMode mode) {
    m_levelIndex = levelIndex;
    m_mode = mode;
    m_gameStarted = false;
    m_replayCounted = false;

    const std::string path = "ini/maps/map" + std::to_string(levelIndex) + ".xml";
    const auto doc = loadDoc(path);
    const pugi::xml_node root = doc->document_element();
    // A damaged file has been named with the byte where parsing stopped.
    if (!root && !isDamagedDocument(*doc)) engine::log("cannot parce file [%s]: missing or empty", path.c_str());

    const pugi::xml_node routesXml = section(root, "routes", "routesXml Node not found");
    const pugi::xml_node placesXml = section(root, "towerplaces", "placesXml Node not found");
    const pugi::xml_node wavesXml =
        section(root, mode == kGameModeHard ? "waves_hard" : "waves", "wavesXml Node not found");
    const pugi::xml_node modeXml = root.child(gameModeToStr(mode).c_str());
    pugi::xml_node unitsXml = root.child("units");
    // "units" serves both modes; "units_hard" counts only in hard mode and when "units" is absent.
    if (!unitsXml && mode == kGameModeHard) unitsXml = root.child("units_hard");

    loadLevelParams(modeXml ? modeXml : root);
    RouteMap routes;
    loadRoutes(routes, routesXml);
    std::vector<TowerPlaseDef> places;
    loadTowerPlaces(places, placesXml);
    std::vector<PresetUnit> presets;
    loadUnits(presets, unitsXml, routes);
    WaveGenerator::shared().load(wavesXml);

    m_layer.loadLevel(levelIndex, root);

    std::vector<TripleRoute> ordered;
    // The map's keys are dropped here: routeFor goes by the position in the board's list.
    for (auto& [index, route] : routes) ordered.push_back(std::move(route));
    setCreepsRoutes(ordered);
    for (const TowerPlaseDef& place : places) m_layer.addTowerPlace(place);
    m_presetUnits = std::move(presets);
    // A call with no time passed: units with a delay of 0 enter at once, the others wait for
    // update.
    createPreloadedUnits(0);
}

void GameBoard::loadLevelParams(const pugi::xml_node& params) {
    BattleAccounts& accounts = BattleAccounts::shared();
    m_initialLives = checkedAttribute(params, "healths", 0, kLivesRange);
    accounts.setMoney(ScoreCounter::kSilver, checkedAttribute(params, "startscore", 0, kPriceRange), false);
    accounts.setMoney(ScoreCounter::kLives, m_initialLives, false);
    m_stars[0] = checkedAttribute(params, "star1", 0, kLivesRange);
    m_stars[1] = checkedAttribute(params, "star2", 0, kLivesRange);
    m_stars[2] = checkedAttribute(params, "star3", 0, kLivesRange);
    for (const std::string& tower : splitCommas(attr<std::string>(params, "exclude", ""))) m_layer.excludeTower(tower);
    float rate = checkedAttribute(params, "rate", 1.0f, kRateRange);
    // Only normal mode scales the rate: 1.5 in the file and a complexity of 2 give 3.
    if (m_mode == kGameModeNormal) rate *= accounts.complexityLevel(m_levelIndex);
    WaveGenerator::shared().setRate(rate);
}

void GameBoard::loadRoutes(RouteMap& routes, const pugi::xml_node& routesXml) {
    for (const pugi::xml_node& element : routesXml.children()) {
        if (element.type() != pugi::node_element) continue;
        const int index = attr(element, "name", 0);
        // A route without a name gets index 0, and of two with the same index the first one stays.
        if (routes.count(index) != 0) {
            engine::log("duplicate routes by index. index[%d]", index);
            continue;
        }
        TripleRoute& route = routes[index];
        route.layer = strToUnitLayer(attr<std::string>(element, "type", "earth"));
        loadRoute(route.main, element.child("main"));
        loadRoute(route.left, element.child("left"));
        loadRoute(route.right, element.child("right"));
        if (attr(element, "revert", false)) {
            for (RoutePoints* lane : {&route.main, &route.left, &route.right}) std::reverse(lane->begin(), lane->end());
        }
    }
}

void GameBoard::loadRoute(RoutePoints& points, const pugi::xml_node& lane) {
    for (const pugi::xml_node& element : lane.children()) {
        if (element.type() != pugi::node_element) continue;
        RoutePoint point(scaledPosition(element));
        point.trigger = attr(element, "trigger", 0);
        point.radius = checkedAttribute(element, "radius", 0.0f, kDistanceRange);
        point.message = attr<std::string>(element, "message", "");
        point.setDynamic(attr(element, "dynamic", false));
        points.push_back(std::move(point));
    }
}

void GameBoard::loadTowerPlaces(std::vector<TowerPlaseDef>& places, const pugi::xml_node& placesXml) {
    for (const pugi::xml_node& element : placesXml.children()) {
        if (element.type() != pugi::node_element) continue;
        TowerPlaseDef place;
        place.position = scaledPosition(element);
        place.active = attr(element, "active", false);
        place.radius = checkedAttribute(element, "radius", 1.0f, kRateRange);
        place.name = attr<std::string>(element, "name", "");
        places.push_back(place);
    }
}

// Makes the level's own units, each from its template and then from the element's remaining
// settings. Only a unit whose "routeindex" is known gets a route, which is the main lane, and is
// set moving. All of them wait in the preset list until createPreloadedUnits lets them in.
void GameBoard::loadUnits(std::vector<PresetUnit>& units, pugi::xml_node unitsXml, const RouteMap& routes) {
    for (pugi::xml_node element : unitsXml.children()) {
        if (element.type() != pugi::node_element) continue;
        const bool hasRoute = static_cast<bool>(element.attribute("routeindex"));
        const int routeIndex = static_cast<int>(attr<unsigned>(element, "routeindex", 0));
        const std::string name = attr<std::string>(element, "name", "");
        const float delay = checkedAttribute(element, "delay", 0.0f, kDelayRange);
        // Taken out so that unit->load does not meet them. The element is a handle, so the
        // document itself changes and the layer later gets its root without these attributes.
        element.remove_attribute("routeindex");
        element.remove_attribute("name");
        IntrusivePtr<Unit> unit = Unit::create(kUnitsFolder, unitFile(name));
        if (!unit) continue;
        unit->load(element);
        const auto route = routes.find(routeIndex);
        if (hasRoute && route != routes.end()) {
            unit->getMover().setRoute(route->second.main);
            unit->move();
        }
        units.push_back({delay, unit});
    }
}

// A unit enters when its delay has run down to 0: with a delay of 1 and steps of 0.25, on the
// fourth step.
void GameBoard::createPreloadedUnits(float dt) {
    std::vector<PresetUnit> waiting;
    std::vector<IntrusivePtr<Unit>> due;
    for (PresetUnit& preset : m_presetUnits) {
        preset.delay -= dt;
        if (preset.delay <= 0) {
            due.push_back(preset.unit);
        } else {
            waiting.push_back(preset);
        }
    }
    m_presetUnits = std::move(waiting);
    // Done only once m_presetUnits is final, because addUnit runs the unit's "oncreate" event,
    // which may act on the board.
    for (const auto& unit : due) addUnit(unit);
}

void GameBoard::startGame() {
    WaveGenerator::shared().start();
    m_layer.startGame();
}

// Turns frame time into a whole number of equal steps, so one frame may run update several times
// or not at all.
void GameBoard::advance(float seconds) {
    for (int steps = m_clock.stepsFor(seconds); steps > 0; --steps) {
        m_clock.startStep();
        update(BattleClock::kStep);
        m_clock.endStep();
    }
}

// The generator runs even before the game has started, because onStartWave is what sets
// m_gameStarted. Preset units enter before stepUnits and so get their first step at once; the two
// checks come last to see the outcome.
void GameBoard::update(float dt) {
    WaveGenerator::shared().update(dt);
    if (!m_gameStarted) return;
    if (!m_gameFinished) refreshTargetsForTowers();
    createPreloadedUnits(dt);
    stepUnits(dt);
    checkWaveFinished();
    checkGameFinished();
}

// Steps the units and then the dying ones; kills who ran out of health, brings back the dying
// healed meanwhile and takes off the creeps that reached their ends.
void GameBoard::stepUnits(float dt) {
    // A unit's update may create or remove units, so the pass goes over a copy whose references
    // keep each unit alive to the end. Units created meanwhile wait for the next step.
    std::vector<IntrusivePtr<Unit>> snapshot = m_spareLists.take();
    snapshot.insert(snapshot.end(), m_units.begin(), m_units.end());
    snapshot.insert(snapshot.end(), m_dying.begin(), m_dying.end());
    std::vector<IntrusivePtr<Unit>> killed = m_spareLists.take();
    std::vector<IntrusivePtr<Unit>> escaped = m_spareLists.take();
    for (const auto& unit : snapshot) {
        unit->update(dt);
        // Health is looked at first: a creep that runs out of it on the last point of its route
        // counts as killed, not as escaped.
        if (unit->getCurrentHealth() <= 0) {
            // A unit already in its death state (a spent bullet) dies by itself and is no kill.
            if (!isDying(unit.get()) && unit->getStateId() != MachineUnit::kStateDeath) killed.push_back(unit);
        } else if (unit->getMoveFinished() && unit->getType() == kUnitTypeCreep) {
            escaped.push_back(unit);
        }
    }
    killAndRevive(killed);
    for (const auto& unit : escaped) {
        // eraseUnit answers false for a unit already taken off the list, so its life cost is not
        // charged again.
        if (eraseUnit(unit.get())) remove(unit.get());
    }
    m_spareLists.give(escaped);
    m_spareLists.give(killed);
    m_spareLists.give(snapshot);
}

// A unit lower on the screen gets the higher order: y 100 gives -100 and y 300 gives -300. The
// additional z shifts this, and the clamped cast keeps huge values within int.
int GameBoard::drawingOrder(const Unit& unit) const {
    return engine::clampedCast<int>(static_cast<float>(unit.getAdditionalZ()) - unit.getPositionY());
}

// A base unit goes to m_baseUnit and not to m_units, so stepUnits and getUnitByName do not reach
// it. Its "levelhealth" is reported as negative damage, 5 as -5. The "oncreate" event comes last,
// when the unit is already on the board and the layer.
void GameBoard::addUnit(const IntrusivePtr<Unit>& unit) {
    if (unit->getType() == kUnitTypeBase) {
        m_baseUnit = unit;
        onPlayerDamaged(-unit->getParamCollection().get<int>("levelhealth"));
    } else {
        listUnit(unit);
    }
    if (!m_routeUnit && isRouteUnit(unit.get())) m_routeUnit = unit.get();
    m_layer.addObject(unit.get(), drawingOrder(*unit));
    unit->runEvent("oncreate");
}

void GameBoard::listUnit(const IntrusivePtr<Unit>& unit) {
    m_units.push_back(unit);
    unit->setListed(true);
}

// Tells whether the unit was on the list, so that callers act on a removal once. The local
// reference keeps the unit alive past the erase, which may drop the last one.
bool GameBoard::eraseUnit(Unit* unit) {
    if (!unit->isListed()) return false;
    const auto it = std::find_if(m_units.begin(), m_units.end(), [unit](const auto& held) { return held.get() == unit; });
    if (it == m_units.end()) return false;
    const IntrusivePtr<Unit> keep = *it;
    m_units.erase(it);
    unit->setListed(false);
    // m_routeUnit is a bare pointer, so it has to move on when its unit goes.
    if (m_routeUnit == unit) refreshRouteUnit();
    return true;
}

// The exit of a unit that got through: charges its life cost and makes each listed unit that aims
// at it drop all of its targets, not just this one. It leaves m_units alone, so eraseUnit has to
// come first.
void GameBoard::remove(Unit* unit) {
    unit->stopMoveSound();
    if (unit->getLifeCost() > 0) onPlayerDamaged(unit->getLifeCost());
    m_layer.removeObject(unit);
    if (!unit->isAimedAt()) return;
    for (const auto& other : m_units) {
        const auto& targets = other->getTargets();
        const bool aimed = std::any_of(targets.begin(), targets.end(), [unit](const auto& t) { return t.get() == unit; });
        if (aimed) other->capture_targets({});
    }
}

// Ends a unit for good, from m_dying or straight from m_units; only the second case still calls
// forgetTarget. A unit on neither list is left as it is, so a repeated call does nothing. The
// reference is held because erasing may drop the last one.
void GameBoard::death(Unit* unit) {
    const IntrusivePtr<Unit> keep(unit);
    const auto dying = std::find_if(m_dying.begin(), m_dying.end(), [unit](const auto& held) { return held.get() == unit; });
    if (dying != m_dying.end()) {
        m_dying.erase(dying);
    } else if (!eraseUnit(unit)) {
        return;
    } else {
        forgetTarget(unit);
    }
    unit->stopMoveSound();
    m_layer.removeObject(unit);
    unit->removeFromParentAndCleanup(true);
}

// Takes a unit off without the life cost that remove charges. The answer of eraseUnit is ignored,
// so even an unlisted unit leaves the layer.
void GameBoard::release(Unit* unit) {
    eraseUnit(unit);
    m_layer.removeObject(unit);
}

// Searches the listed units only, so a dying unit is not found; of several with the same name the
// one listed first wins.
Unit* GameBoard::getUnitByName(const std::string& name) const {
    for (const auto& unit : m_units) {
        if (unit->getName() == name) return unit.get();
    }
    return nullptr;
}

int GameBoard::getMoneyLevel() const { return BattleWallet::available(); }

void GameBoard::subMoneyLevel(int amount, const engine::Vec2& position) { BattleWallet::pay(amount, position, m_layer); }

void GameBoard::clear() {
    m_clock.clear();
    m_routes.clear();
    WaveGenerator::shared().clear();
    m_levelIndex = -1;
    m_stars[0] = m_stars[1] = m_stars[2] = 1;
    m_gameStarted = false;
    m_waveReleased = false;
    m_allWavesReleased = false;
    m_replayCounted = false;
    m_gameFinished = false;
    m_waveCleared = false;
    m_results = {};
    m_levelScore = 0;
    m_presetUnits.clear();
    m_routeUnit = nullptr;
    // Taken out first: a unit's clear may end its death, which looks for it on the board.
    std::vector<IntrusivePtr<Unit>> units;
    units.swap(m_units);
    // With the flag off, eraseUnit returns false at once if a unit's clear leads back to it.
    for (const auto& unit : units) unit->setListed(false);
    units.insert(units.end(), m_dying.begin(), m_dying.end());
    m_dying.clear();
    if (m_baseUnit) units.push_back(m_baseUnit);
    m_baseUnit = nullptr;
    for (const auto& unit : units) unit->clear();
}

bool GameBoard::hasRouteOfLayer(UnitLayer layer) const {
    for (const TripleRoute& route : m_routes) {
        if (route.layer == layer) return true;
    }
    return false;
}

// The index counts positions in m_routes if the route there is of the layer; otherwise it wraps
// around the routes of that layer. With routes earth, other, earth, an earth index of 1 finds the
// wrong layer, so 1 % 2 picks the second earth route. A negative index becomes a huge unsigned one
// and wraps the same way. The pointer leads into m_routes and holds only while that list is
// unchanged.
const TripleRoute* GameBoard::routeFor(UnitLayer layer, int index) const {
    std::vector<const TripleRoute*> candidates;
    const auto position = static_cast<size_t>(static_cast<unsigned>(index));
    if (position < m_routes.size() && m_routes[position].layer == layer) {
        candidates.push_back(&m_routes[position]);
    } else {
        for (const TripleRoute& route : m_routes) {
            if (route.layer == layer) candidates.push_back(&route);
        }
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<unsigned>(index) % candidates.size()];
}

// Returns a copy, so a creep's route does not hang on the board's list. It is empty when the layer
// has no route or the chosen one has no points in its main lane either.
RoutePoints GameBoard::getRandomRoute(UnitLayer layer, int index, RouteSubType lane) const {
    const TripleRoute* route = routeFor(layer, index);
    if (!route) return {};
    const int subType = lane == kRouteRandom ? static_cast<int>(randomNumber() % 3) : lane;
    const RoutePoints& chosen = route->lane(subType);
    // A level may draw the main lane alone: its creeps then all walk that one.
    return chosen.empty() ? route->main : chosen;
}

// The first route that holds the point ends the search, so the distance is not the least over all
// routes.
bool GameBoard::checkPointOnRoute(const engine::Vec2& point, float radius, UnitLayer layer, float* distanceOut) const {
    for (const TripleRoute& route : m_routes) {
        if (layer != kUnitLayerAny && route.layer != layer) continue;
        if (::checkPointOnRoute(point, route, radius, distanceOut)) return true;
    }
    return false;
}

void GameBoard::refreshRouteUnit() {
    m_routeUnit = nullptr;
    for (const auto& unit : m_units) {
        if (isRouteUnit(unit.get())) {
            m_routeUnit = unit.get();
            return;
        }
    }
}

void GameBoard::refreshDynamicRoute(RoutePoint& point) {
    if (!m_routeUnit) {
        point.setDynamic(false);
        return;
    }
    // The point is handed an address, so the position goes into a member that outlives this call
    // and is shared by the dynamic points.
    m_routeUnitPosition = m_routeUnit->getPosition();
    point.setDynamicPoint(&m_routeUnitPosition);
}

void GameBoard::onPredelayWave(const WaveInfo& wave, float delay) {
    if (announceWave(wave, delay)) {
        WaveGenerator::shared().pause();
    } else {
        // Nobody can call a wave that no icon offers: it comes by itself when its time is up.
        WaveGenerator::shared().pauseFor(delay);
    }
}

// True only when the layer made an icon, which decides in onPredelayWave between waiting for a
// call and a timed pause. An empty wave has to leave before front() is used.
bool GameBoard::announceWave(const WaveInfo& wave, float delay) {
    if (wave.index == 0) m_layer.onStartGame();
    for (const TripleRoute& route : m_routes) {
        if (route.layer == wave.routeLayer) m_layer.createRoutesMarkers(route.main, route.layer);
    }
    if (wave.empty()) return false;
    // The icon stands where the first creep will enter: the route its layer and index lead to.
    const UnitLayer layer = mlUnitInfo::shared().info(wave.names.front()).layer;
    const TripleRoute* route = routeFor(layer, wave.routeIndices.front());
    return route && m_layer.createIconForWave(route->main, wave, route->layer, {}, delay);
}

void GameBoard::onStartWave(const WaveInfo& wave) {
    const unsigned count = WaveGenerator::shared().getWavesCount();
    // Counted once per loaded level, from the middle wave on: at index 5 of 10 waves, at index 1
    // of 3, and at once when there is a single wave.
    if (!m_replayCounted && static_cast<unsigned>(wave.index) >= count / 2) {
        m_replayCounted = true;
        BattleAccounts::shared().level_incReplayCount(m_levelIndex, m_mode);
    }
    m_gameStarted = true;
    m_layer.onStartWave(wave);
    if (WaveGenerator::shared().getWaveIndex() == 1) BattleStatistics::shared().level_started(m_levelIndex, m_mode);
}

void GameBoard::onFinishWave() { m_waveReleased = true; }

void GameBoard::onFinishWaves() { m_allWavesReleased = true; }

// Makes a creep of a wave. Each refusal returns before appendCreep, so a refused unit reaches
// neither the unit list nor the layer.
void GameBoard::createCreep(const std::string& name, RouteSubType lane, int routeIndex, unsigned score, float rate) {
    IntrusivePtr<Unit> creep = UnitWithFadeEffects::create(kUnitsFolder, unitFile(name));
    if (!creep) return;
    const UnitLayer layer = creep->getUnitLayer();
    if (!hasRouteOfLayer(layer)) {
        engine::log("no route of layer [%s] for unit [%s]", unitLayerToStr(layer).c_str(), name.c_str());
        return;
    }
    creep->setCost(score);
    creep->setRate(rate);
    // Asked after setRate, so that the check sees the creep as it will enter.
    if (!hasHealth(*creep, name)) return;
    const RoutePoints route = getRandomRoute(layer, routeIndex, lane);
    if (route.empty()) {
        // It would stand where it was made, off the field, and the battle would never end.
        engine::log("route [%d] of layer [%s] has no points for unit [%s]", routeIndex, unitLayerToStr(layer).c_str(),
                    name.c_str());
        return;
    }
    creep->getMover().setRoute(route);
    creep->move();
    appendCreep(creep);
}

void GameBoard::createCreep(const std::string& name, const RoutePoints& route, const engine::Vec2& position,
                            unsigned score, float rate) {
    // A creep that breaks up at the end of its route leaves its parts nothing to walk: they
    // would stand there for ever.
    if (route.empty()) return;
    IntrusivePtr<Unit> creep = UnitWithFadeEffects::create(kUnitsFolder, unitFile(name));
    if (!creep) return;
    creep->setCost(score);
    creep->setRate(rate);
    if (!hasHealth(*creep, name)) return;
    creep->getMover().setRoute(route);
    creep->move();
    // Set last, so that the given position stands and not one that came with the route.
    creep->getMover().setLocation(position);
    appendCreep(creep);
}

bool GameBoard::hasHealth(const Unit& creep, const std::string& name) const {
    if (creep.getHealth() > 0) return true;
    // It would die in its first frame and pay its cost with no tower built. A wave of such
    // creeps is told once, not once a creep.
    engine::logOnce("unit [%s] of wave [%u] has no health; not created", name.c_str(),
                    WaveGenerator::shared().getWaveIndex());
    return false;
}

void GameBoard::appendCreep(const IntrusivePtr<Unit>& creep) {
    listUnit(creep);
    m_layer.onCreateUnit(creep.get());
    m_layer.addObject(creep.get(), drawingOrder(*creep));
    // A creep may join after the wave was found cleared, for example from EventCreateUnit, and
    // that opens the wave again.
    m_waveCleared = false;
}
