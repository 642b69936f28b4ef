/*
 * Builds a battle unit from its XML description and carries it through aiming, walking, changes of
 * health and dying. Loading comes first, and the database and garage values are then laid over
 * what the description set. In a frame the state machine steps before the effects and the skills;
 * when it moves the unit it steps the mover, whose callbacks come back here to place the node and
 * turn it. A unit counts the target lists that hold it, so a change to a list has to go together
 * with a change of that count.
 */
#include "battle/Unit.h"

#include <cstdint>
#include <sstream>
#include <utility>

#include "battle/BattleAccounts.h"
#include "battle/GameBoard.h"
#include "battle/mlEffect.h"
#include "engine/core/ClampedCast.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/ParamCollection.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

const std::string kPushEventPrefix = "push_event:";
// The comic boom chance is C in this many.
constexpr long kComicBoomDice = 40;
// Flying units are drawn above every ground unit.
constexpr float kSkyOrder = 9000;
// What the unit file's numbers may be; a damaged one keeps the value it would replace.
constexpr ValueRange<float> kDistanceRange{0, 100000};
constexpr ValueRange<float> kHealthRange{0, 1e9f};
constexpr ValueRange<int> kLevelRange{0, 1000};
constexpr ValueRange<int> kTargetsRange{0, 1000};
constexpr ValueRange<int> kLivesRange{0, 1000000};

// An empty text gives no pieces, and a separator at the very end adds none: "a,,b," yields "a", ""
// and "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
    return pieces;
}

Unit::HealthIndicatorFactory& healthIndicatorFactory() {
    // Made on first use, so it exists whenever a factory is installed; until then it is empty and
    // units go without an indicator.
    static Unit::HealthIndicatorFactory factory;
    return factory;
}

}  // namespace

void Unit::Extra::load(const pugi::xml_node& element) {
    // An attribute that is left out keeps the field as it is, so a second description changes only
    // what it names.
    auto point = [&](const char* name, engine::Vec2& field) {
        if (auto attribute = element.attribute(name)) field = strToPoint(attribute.as_string());
    };
    auto number = [&](const char* name, float& field) {
        if (auto attribute = element.attribute(name)) field = strToFloat(attribute.as_string());
    };
    point("electro_pos", m_electroPosition);
    point("fire_pos", m_firePosition);
    point("freezing_pos", m_freezingPosition);
    m_electroSize = element.attribute("electro_size").as_string(m_electroSize.c_str());
    number("electro_scale", m_electroScale);
    number("fire_scale", m_fireScale);
    number("freezing_scale", m_freezingScale);
}

IntrusivePtr<Unit> Unit::create(const std::string& path, const std::string& file, Unit* parent) {
    return make_intrusive<Unit>(path, file, parent);
}

bool Unit::init(const std::string& path, const std::string& file, Unit* parent) {
    if (!init(path, file)) return false;
    if (!parent) return true;
    setTimer(parent->getTimer());
    // Replayed one at a time because incFrag runs the kill-level events on exact counts: a parent
    // with 160 kills makes the new unit run fraglevel_1 and fraglevel_2.
    for (unsigned frag = 0; frag < parent->getFrags(); ++frag) incFrag();
    return true;
}

bool Unit::init(const std::string& path, const std::string& file) {
    if (!Node::init() || !NodeExt::init() || !initMachine()) return false;
    // Has to exist before the description is read, whose "effects" section is loaded into it and
    // skipped without it.
    if (!m_effects) m_effects = std::make_unique<mlEffect>(this);
    attachHealthIndicator();
    // An empty path gets no slash, which would turn a relative file name into an absolute one.
    const std::string fullPath = path.empty() || path.back() == '/' ? path + file : path + "/" + file;
    if (!loadDescription(fullPath)) return false;
    // Asked only after loading, because the lookup goes by the unit's name and the description may
    // set that.
    m_maxLevelForLevel = static_cast<unsigned>(BattleAccounts::shared().tower_upgradeLevel(getName()));
    bindMover();
    // The database row replaces values and the garage level scales them; in the other order the
    // row would wipe out the scaling.
    applyParamsFromBase();
    applyUpgrades();
    return true;
}

void Unit::setHealthIndicatorFactory(HealthIndicatorFactory factory) { healthIndicatorFactory() = std::move(factory); }

// Made before the file's own children are loaded, so it is drawn beneath those of the same order.
void Unit::attachHealthIndicator() {
    const HealthIndicatorFactory& factory = healthIndicatorFactory();
    if (!factory) return;
    m_healthIndicator = factory(*this);
    if (m_healthIndicator) addChild(m_healthIndicator.get());
}

void Unit::dropHealthIndicator() {
    if (!m_healthIndicator) return;
    // The observer goes first, while the node whose address is its key is still held. Left in
    // place, it would be called at the next health change for a node that may be gone.
    m_healthObserver.remove(reinterpret_cast<std::intptr_t>(m_healthIndicator.get()));
    removeChild(m_healthIndicator.get());
    m_healthIndicator = nullptr;
}

void Unit::bindMover() {
    // The callbacks hold a plain pointer to the unit, which is enough because the mover is its
    // member and is destroyed with it.
    m_mover.setOnChangePosition(
        [this](const engine::Vec2& position, const engine::Vec2& direction) { on_mover(position, direction); });
    m_mover.setOnFinish([this] { on_movefinish(); });
    m_mover.setTrigerNotifier([this](const std::string& message) { trigger(message); });
}

void Unit::load(const pugi::xml_node& element) {
    m_loading = element;
    NodeExt::load(element);
    finishLoading();
}

// Built by the description's compiled recipe rather than by interpreting a copy of it: the
// cached document is only looked at, for the lines about damaged numbers.
bool Unit::loadDescription(const std::string& path) {
    // Held until the function ends: m_loading is only a handle into this document and does not
    // keep it alive.
    const std::shared_ptr<const pugi::xml_document> doc = xmlLoader::cachedDoc(path);
    if (!doc || !doc->document_element()) return false;
    m_loading = doc->document_element();
    xmlLoader::bookDirectory(this);
    xmlLoader::load(this, path, 0);
    xmlLoader::unbookDirectory(this);
    onLoaded();
    finishLoading();
    return true;
}

void Unit::finishLoading() {
    // Cleared so that the handle does not outlast the document it points into.
    m_loading = pugi::xml_node();
    if (current_state()) start(current_state()->get_name());
}

bool Unit::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == "machine_unit") {
        MachineExt::load(element);
    } else if (name == "effects") {
        if (m_effects) m_effects->load(element);
    } else if (name == "mover") {
        m_mover.load(element);
    } else if (name == "extraproperties") {
        m_extra.load(element);
    } else if (name == "skills") {
        loadSkills(element);
    } else if (name == "resources") {
        loadResources(element);
    } else {
        return NodeExt::loadXmlEntity(name, element);
    }
    return true;
}

void Unit::loadSkills(const pugi::xml_node& element) {
    for (const pugi::xml_node& child : element.children()) {
        if (IntrusivePtr<UnitSkill> skill = UnitSkill::create(child)) addSkill(skill);
    }
}

void Unit::loadResources(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        // Comments and stray text count as children too, and they carry no attributes to load by.
        if (child.type() != pugi::node_element) continue;
        ImageManager::shared().load_plist(child.attribute("path").as_string(), child.attribute("name").as_string());
    }
}

bool Unit::setProperty(const std::string& name, const std::string& value) {
    // The unit's own names are tried before those of the node extension, so a name known to both
    // is taken here.
    if (setNumericProperty(name, value) || setTextProperty(name, value)) return true;
    return NodeExt::setProperty(name, value);
}

template <class T>
T Unit::checkedNumber(const std::string& name, const std::string& value, T current, ValueRange<T> range) const {
    return checkedValue(m_loading, name, value, strTo<T>(value), current, range);
}

bool Unit::setNumericProperty(const std::string& name, const std::string& value) {
    if (name == "radius") {
        setRadius(checkedNumber(name, value, m_radius, kDistanceRange));
    } else if (name == "health") {
        // Reading a health also refills the unit. The default is written before setCurrentHealth,
        // which works out the maximum it reports from it.
        m_defaultHealth = m_health = checkedNumber(name, value, m_defaultHealth, kHealthRange);
        setCurrentHealth(m_health);
    } else if (name == "velocity") {
        const float velocity = checkedNumber(name, value, m_mover.getDefaultVelocity(), kDistanceRange);
        // Both are set because effectStep derives the velocity from the default in each frame and
        // would undo a change made to the velocity alone.
        m_mover.setDefaultVelocity(velocity);
        m_mover.setVelocity(velocity);
    } else if (name == "level") {
        m_level = static_cast<unsigned>(checkedNumber(name, value, static_cast<int>(m_level), kLevelRange));
    } else if (name == "maxlevel") {
        m_maxLevel = static_cast<unsigned>(checkedNumber(name, value, static_cast<int>(m_maxLevel), kLevelRange));
    } else if (name == "damagebysector") {
        m_damageBySector = strToBool(value);
    } else if (name == "sectorangle") {
        m_sectorAngle = strToFloat(value);
    } else if (name == "maxtargets") {
        m_maxTargets = checkedNumber(name, value, m_maxTargets, kTargetsRange);
    } else if (name == "lifecost") {
        m_lifeCost = checkedNumber(name, value, m_lifeCost, kLivesRange);
    } else if (name == "additionalZorder") {
        m_additionalZ = strToInt(value);
    } else if (name == "comic_boom") {
        // Drawn once, when the property is read, and kept: a value of 10 passes for the remainders
        // 0 to 9, a quarter of the 40.
        m_comicBoom = randomNumber() % kComicBoomDice < strToInt(value);
    } else if (name == "fsm.state_move.alwaysmove") {
        setAlwaysMove(strToBool(value));
    } else {
        return false;
    }
    return true;
}

bool Unit::setTextProperty(const std::string& name, const std::string& value) {
    if (name == "unittype") {
        m_type = strToUnitType(value);
    } else if (name == "unitlayer") {
        m_unitLayer = value.empty() ? kUnitLayerAny : strToUnitLayer(value);
    } else if (name == "allowtargets") {
        // The layers are added to those already allowed, so a second description extends the list
        // and does not replace it.
        for (const std::string& layer : split(value, ',')) m_allowTargets.push_back(strToUnitLayer(layer));
    } else if (name == "sound_onmove") {
        m_soundMove = xmlLoader::macros::parse(value);
        // Checked after the macros are expanded, since they can change the path. A refused path is
        // emptied, which on_move takes as no sound.
        if (!isSafeDataPath(m_soundMove)) m_soundMove.clear();
    } else if (name == "effect_on_shoot") {
        m_effectOnShoot = value;
    } else if (name == "bullet") {
        m_bullet = value;
    } else if (name == "bullet_params") {
        loadBulletParams(value);
    } else if (name == "pairunitname") {
        m_pairUnitName = value;
    } else if (name == "name2") {
        setName(value);
    } else if (name == "fsm.push_event") {
        push_event(value);
    } else {
        return false;
    }
    return true;
}

// "angle,value,point|angle,value,point": angle and value are whole numbers.
void Unit::loadBulletParams(const std::string& text) {
    // For "45,10,3,7" the parts are 45, 10, 3 and 7; the first two with their commas take 2 + 2 +
    // 2 = 6 characters, so the point is read from "3,7". An item of fewer than three parts is
    // skipped.
    for (const std::string& item : split(text, '|')) {
        const std::vector<std::string> parts = split(item, ',');
        if (parts.size() < 3) continue;
        BulletParams params;
        params.angle = static_cast<float>(strToInt(parts[0]));
        params.value = static_cast<float>(strToInt(parts[1]));
        // The point itself is written "x,y", so it takes the rest of the item.
        params.offset = strToPoint(item.substr(parts[0].size() + parts[1].size() + 2));
        // Keyed by angle, so a later item for the same angle replaces the earlier one.
        m_bulletParams[params.angle] = params;
    }
}

NodeCallback Unit::get_callback_by_description(const std::string& text) {
    if (text.compare(0, kPushEventPrefix.size(), kPushEventPrefix) == 0) {
        const std::string name = text.substr(kPushEventPrefix.size());
        // The name is copied into the callback but the unit is held by plain pointer, so the
        // callback must not be run after the unit is gone.
        return [this, name](engine::Ref*) { push_event(name); };
    }
    return NodeExt::get_callback_by_description(text);
}

void Unit::update(float dt) {
    const int state = getStateId();
    // A walking unit is turned by its mover, and a dying one keeps the facing it had; in the other
    // states the unit follows its first target.
    if (state != kStateMove && state != kStateDeath) turn();
    MachineUnit::update(dt);
    effectStep(dt);
    if (m_skills.empty()) return;
    // A copy: a skill may add or drop skills.
    std::vector<IntrusivePtr<UnitSkill>> skills = m_spareSkills.take();
    // The copied pointers hold their skills, so one dropped during the loop stays alive and still
    // gets this frame's update.
    skills.assign(m_skills.begin(), m_skills.end());
    for (const auto& skill : skills) skill->update(dt, *this);
    m_spareSkills.give(skills);
}

void Unit::effectStep(float dt) {
    if (!m_effects) return;
    m_effects->update(dt);
    // Worked out from the default velocity, not the present one, so a lasting slowdown does not
    // compound: at a rate of 0.5 a default of 40 gives 20 in each frame.
    m_mover.setVelocity(m_effects->getMoveRate() * m_mover.getDefaultVelocity());
    sufferDamageOverTime(dt);
}

// The targets may outlive this unit and would otherwise go on counting it as an aimer.
Unit::~Unit() { countAimers(-1); }

void Unit::countAimers(int change) const {
    // The -1 becomes the largest unsigned value, and adding that wraps round to a subtraction of
    // one.
    for (const auto& target : m_targets) target->m_aimers += static_cast<unsigned>(change);
}

void Unit::capture_targets(const std::vector<IntrusivePtr<Unit>>& targets) {
    // The old list is counted off while it still holds its units. A unit in both lists goes down
    // by one and up again, so its count ends unchanged.
    countAimers(-1);
    m_targets = targets;
    countAimers(+1);
    capture_target(m_targets.empty() ? nullptr : m_targets.front().get());
}

void Unit::remove_target(Unit* unit) {
    // Counted off before the list lets go of the unit.
    std::erase_if(m_targets, [unit](const IntrusivePtr<Unit>& target) {
        if (target.get() != unit) return false;
        --unit->m_aimers;
        return true;
    });
}

void Unit::clear() {
    // Targets and credited unit are owning pointers, so units that hold each other would stay
    // alive together until one lets go here. The count has to come down before the list is
    // emptied.
    countAimers(-1);
    m_targets.clear();
    m_creditedUnit = nullptr;
    m_skills.clear();
    dropHealthIndicator();
    start(kStateSleep);
}

void Unit::incFrag() {
    ++m_frags;
    for (unsigned level = 0; level < std::size(kFragLevels); ++level) {
        // Tested for equality, so a level's event runs once, at the kill that reaches it: the 50th
        // runs fraglevel_1, the 51st nothing.
        if (m_frags == kFragLevels[level]) runEvent("fraglevel_" + std::to_string(level + 1));
    }
}

void Unit::turn() {
    if (m_targets.empty()) return;
    const engine::Vec2 direction = (m_targets.front()->getPosition() - getPosition()).getNormalized();
    m_mover.setDirection(direction);
    // Passing its own position leaves the unit where it stands but still runs the rotation events
    // for the new facing.
    on_mover(getPosition(), direction);
}

void Unit::on_mover(const engine::Vec2& position, const engine::Vec2& /*direction*/) {
    setPosition(position);
    runRotationEvents();
    const float base = m_unitLayer == kUnitLayerSky ? kSkyOrder : 0;
    // A unit lower on the screen is drawn over those behind it: at y 200 a ground unit gets -200,
    // at y 600 it gets -600, and a flyer at y 600 gets 8400.
    setLocalZOrder(engine::clampedCast<int>(base - position.y + static_cast<float>(m_additionalZ)));
}

void Unit::runRotationEvents() {
    // The fraction is cut off, so a turn from 45.2 to 45.9 runs nothing. From 45 to 30 the events
    // are on_rotate30 and on_rotate_l.
    const int angle = static_cast<int>(m_mover.getCurrentAngle());
    if (angle == m_lastRotation) return;
    const std::string name = "on_rotate";
    runEvent(name + std::to_string(angle));
    runEvent(name + (angle < m_lastRotation ? "_l" : "_r"));
    m_lastRotation = angle;
}

void Unit::trigger(const std::string& message) { runEvent(ParamCollection(message).get("event")); }

void Unit::on_sleep(float) { runEvent("on_sleep"); }
void Unit::on_cocking(float) { runEvent("on_cocking"); }
void Unit::on_relaxation(float) { runEvent("on_relaxation"); }
void Unit::on_readyfire(float) { runEvent("on_readyfire"); }
void Unit::on_charging(float) { runEvent("on_charging"); }

void Unit::on_waittarget(float) {
    runEvent("on_waittarget");
    runEvent("on_waittarget_" + std::to_string(static_cast<int>(m_mover.getRandomAngle())));
    MachineUnit::move();
}

void Unit::on_move() {
    // Forgetting the last angle makes the next on_mover run the rotation events even when the
    // facing has not changed.
    m_lastRotation = -1;
    // A unit without health left neither plays its walking event nor starts the sound.
    if (m_currentHealth <= 0) return;
    runEvent("on_move");
    // A unit sent along an empty route has already arrived (the mover said so when the route
    // was set), and so has one sent moving in the frame its route ran out (a medic's or
    // summoner's pause ending there): it stays arrived, so the board can take it off.
    if (!m_mover.getRoute().empty()) m_moveFinished = false;
    if (!m_mover.getRoute().empty()) m_moveFinished = false;
    // The sound loops, so it is started only when none is playing; a second start would lose the
    // id needed to stop the first.
    if (m_soundMove.empty() || m_soundMoveId != SoundEffectPlayer::kNoSound) return;
    if (SoundEffectPlayer* player = soundEffectPlayer()) m_soundMoveId = player->playEffect(m_soundMove, true, 1.0f);
}

void Unit::on_stop() {
    // The event is kept from a unit whose health has run out, but its walking sound is stopped all
    // the same.
    if (m_currentHealth > 0) runEvent("on_stop");
    stopMoveSound();
    m_lastRotation = -1;
}

void Unit::stopMoveSound() {
    if (m_soundMoveId == SoundEffectPlayer::kNoSound) return;
    if (SoundEffectPlayer* player = soundEffectPlayer()) player->stopEffect(m_soundMoveId);
    // Forgotten even when there is no player, so that a later on_move can start the sound again.
    m_soundMoveId = SoundEffectPlayer::kNoSound;
}

void Unit::on_die() {
    MachineExt::push_event(kEventNoTarget);
    // The flag is set before the event runs, so a repeated call goes no further than the machine
    // event above.
    if (m_dying) return;
    m_dying = true;
    runEvent("on_die");
    setCurrentHealth(0);
    if (m_pairUnitName.empty() || !GameBoard::current()) return;
    // Only the pair's health is changed here, not its state, so two units that name each other do
    // not call on_die back and forth.
    if (Unit* pair = GameBoard::current()->getUnitByName(m_pairUnitName)) pair->setCurrentHealth(0);
}

void Unit::on_die_finish() {
    runEvent("on_die_finish");
    if (GameBoard* board = GameBoard::current()) board->death(this);
}

void Unit::on_movefinish() {
    MachineUnit::stop();
    m_moveFinished = true;
}

// The mover reports back from within this step, through the callbacks set in bindMover.
void Unit::move_update(float dt) { m_mover.update(dt); }
void Unit::stop_update(float) {}
void Unit::on_damage(float) {}

void Unit::setCurrentHealth(float health) {
    const float old = m_currentHealth;
    m_currentHealth = health;
    const float maximum = m_defaultHealth * m_rate;
    // Only the crossing counts as a kill: going from 5 to -3 credits the unit, and the later 0 set
    // by on_die does not credit it again.
    if (old > 0 && health <= 0 && m_creditedUnit) m_creditedUnit->incFrag();
    m_healthObserver.pushevent(m_currentHealth, maximum);
}

void Unit::setRate(float rate) {
    // Stored first, because setCurrentHealth multiplies by it to get the maximum it reports: a
    // default of 200 at a rate of 1.5 is shown as 300 of 300.
    m_rate = rate;
    const float health = m_defaultHealth * rate;
    setCurrentHealth(health);
    m_health = health;
}

void Unit::setRadiusRate(float rate) {
    m_radiusRate = rate;
    m_radius *= rate;
}
