// Every object of a battle (creep, tower, preset unit, bonus item, bullet): a node built from its unit file, timed by its state machine.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "battle/BattleEnums.h"
#include "battle/MachineUnit.h"
#include "battle/Mover.h"
#include "battle/ParamsFromBase.h"
#include "battle/SpareVectors.h"
#include "battle/UnitEffects.h"
#include "battle/UnitSkill.h"
#include "engine/scene/Node.h"
#include "framework/core/Observer.h"
#include "framework/nodes/NodeExt.h"

class mlEffect;
template <class T>
struct ValueRange;

class Unit : public engine::Node, public NodeExt, public MachineUnit {
public:
    using HealthObserver = Observer<Unit, std::function<void(float current, float maximum)>>;
    // Makes the node that shows a unit's health. The unit adds it as a child; the node hears the
    // health through healthObserver() under its own address as key, so clear() drops both.
    using HealthIndicatorFactory = std::function<IntrusivePtr<engine::Node>(Unit& unit)>;

    // Where overlay effects attach to the unit's picture.
    class Extra {
    public:
        void load(const pugi::xml_node& element);
        const engine::Vec2& getPositionElectro() const { return m_electroPosition; }
        const std::string& getSizeElectro() const { return m_electroSize; }
        float getScaleElectro() const { return m_electroScale; }
        const engine::Vec2& getPositionFire() const { return m_firePosition; }
        float getScaleFire() const { return m_fireScale; }
        const engine::Vec2& getPositionFreezing() const { return m_freezingPosition; }
        float getScaleFreezing() const { return m_freezingScale; }

    private:
        engine::Vec2 m_electroPosition;
        std::string m_electroSize;
        float m_electroScale = 1.0f;
        engine::Vec2 m_firePosition;
        float m_fireScale = 1.0f;
        engine::Vec2 m_freezingPosition;
        float m_freezingScale = 0.5f;
    };

    // How a bullet leaves the unit when it faces one angle.
    struct BulletParams {
        float angle = 0;
        float value = 0;
        engine::Vec2 offset;
    };

    // Kill counts at which the kill-level events "fraglevel_1".."fraglevel_3" run.
    static constexpr unsigned kFragLevels[] = {50, 150, 300};

    // The unit of path/file (a missing slash is added); `parent` is the unit an upgrade replaces.
    // Empty when the file cannot be used.
    static IntrusivePtr<Unit> create(const std::string& path, const std::string& file, Unit* parent = nullptr);
    ~Unit() override;
    // Every unit initialised from now on gets a health indicator from the factory (the battle
    // screen installs one); with none, as in a headless battle, units show no health.
    static void setHealthIndicatorFactory(HealthIndicatorFactory factory);
    using engine::Node::init;
    bool init(const std::string& path, const std::string& file);
    // Also takes over the parent's machine timer and replays its kills.
    bool init(const std::string& path, const std::string& file, Unit* parent);
    const char* typeName() const override { return "Unit"; }

    // Applies a description (the unit file or a level's preset element), then restarts the current state.
    void load(const pugi::xml_node& element) override;
    using NodeExt::load;
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;
    // "push_event:<event>" queues that event in the machine; other texts go to the node extension.
    NodeCallback get_callback_by_description(const std::string& text) override;

    // The board's per-frame step: turn, machine, effects, damage over time, skills.
    void update(float dt) override;

    virtual bool checkTargetByRadius(Unit* /*target*/) { return true; }
    // Best first; the first (or null) is captured by the machine.
    virtual void capture_targets(const std::vector<IntrusivePtr<Unit>>& targets);
    void remove_target(Unit* unit);
    const std::vector<IntrusivePtr<Unit>>& getTargets() const { return m_targets; }
    // Whether some unit holds this one among its targets: the board asks only then who does.
    bool isAimedAt() const { return m_aimers > 0; }
    // Whether a board lists the unit among its units; the board marks it. A unit that is not
    // listed (a spent bullet, an escaped creep) is then not looked for among all the others.
    bool isListed() const { return m_listed; }
    void setListed(bool listed) { m_listed = listed; }
    // Drops targets, credited unit, skills and health bar, and goes to sleep.
    virtual void clear();
    virtual void incFrag();
    unsigned getFrags() const { return m_frags; }

    // Runs the shot's events, then hits every target at once or fires a bullet at each.
    void on_shoot(unsigned index) override;
    void on_sleep(float duration) override;
    void on_cocking(float duration) override;
    void on_relaxation(float duration) override;
    void on_readyfire(float delay) override;
    void on_charging(float duration) override;
    void on_waittarget(float duration) override;
    void on_move() override;
    void on_stop() override;
    void on_die() override;
    void on_die_finish() override;
    void move_update(float dt) override;
    void stop_update(float dt) override;
    // Moves the node, runs the rotation events when the facing angle changed, sets the drawing order.
    virtual void on_mover(const engine::Vec2& position, const engine::Vec2& direction);
    virtual void on_movefinish();
    virtual void on_damage(float amount);
    // Runs the event named by the message's "event" key.
    void trigger(const std::string& message);
    // Faces the first target.
    void turn();
    // Stops the looping walking sound, if one plays.
    void stopMoveSound();

    // Current health := health; when that takes it from above 0 to 0 or below, the credited unit
    // gets the kill. The observers then hear (current health, default health x rate).
    void setCurrentHealth(float health);
    float getCurrentHealth() const { return m_currentHealth; }
    HealthObserver& healthObserver() { return m_healthObserver; }

    virtual float getRate() const { return m_rate; }
    // Health and current health become default health x rate.
    virtual void setRate(float rate);
    virtual float getRadiusRate() const { return m_radiusRate; }
    virtual void setRadiusRate(float rate);
    virtual const std::string& getEffectOnShoot() const { return m_effectOnShoot; }
    virtual unsigned getLevel() const { return m_level; }
    virtual void setLevel(unsigned level) { m_level = level; }
    virtual unsigned getMaxLevel() const { return m_maxLevel; }
    virtual void setMaxLevel(unsigned level) { m_maxLevel = level; }
    virtual unsigned getMaxLevelForLevel() const { return m_maxLevelForLevel; }
    virtual void setMaxLevelForLevel(unsigned level) { m_maxLevelForLevel = level; }
    virtual unsigned getCost() const { return m_cost; }
    virtual void setCost(unsigned cost) { m_cost = cost; }
    virtual float getRadius() const { return m_radius; }
    virtual void setRadius(float radius) { m_radius = radius; }
    virtual BodyType getBodyType() const { return m_bodyType; }
    virtual void setBodyType(BodyType type) { m_bodyType = type; }
    // The health the unit file wrote.
    virtual float getDefaultHealth() const { return m_defaultHealth; }
    // The maximum health: the default health after the strength rate.
    virtual float getHealth() const { return m_health; }
    virtual void setHealth(float health) { m_health = health; }
    virtual bool getMoveFinished() const { return m_moveFinished; }
    virtual bool getDamageBySector() const { return m_damageBySector; }
    virtual void setDamageBySector(bool bySector) { m_damageBySector = bySector; }
    virtual float getDamageBySectorAngle() const { return m_sectorAngle; }
    virtual void setDamageBySectorAngle(float angle) { m_sectorAngle = angle; }
    virtual UnitLayer getUnitLayer() const { return m_unitLayer; }
    virtual const std::vector<UnitLayer>& getAllowTargets() const { return m_allowTargets; }
    virtual void setAllowTargets(const std::vector<UnitLayer>& layers) { m_allowTargets = layers; }
    virtual int getMaxTargets() const { return m_maxTargets; }
    virtual UnitType getType() const { return m_type; }
    virtual void setType(UnitType type) { m_type = type; }
    virtual const std::string& getSoundMove() const { return m_soundMove; }
    virtual int getLifeCost() const { return m_lifeCost; }
    virtual int getAdditionalZ() const { return m_additionalZ; }
    virtual const std::string& getPairUnitName() const { return m_pairUnitName; }
    virtual void setPairUnitName(const std::string& name) { m_pairUnitName = name; }

    bool isDying() const { return m_dying; }
    bool isComicBoom() const { return m_comicBoom; }
    const std::string& getBullet() const { return m_bullet; }
    const std::map<float, BulletParams>& getBulletParams() const { return m_bulletParams; }
    Unit* getCreditedUnit() const { return m_creditedUnit.get(); }
    void setCreditedUnit(Unit* unit) { m_creditedUnit = unit; }
    int getLastRotation() const { return m_lastRotation; }
    // The child "health_indicator" the factory made, or null.
    engine::Node* getHealthIndicator() const { return m_healthIndicator.get(); }
    const Extra& getExtra() const { return m_extra; }
    Mover& getMover() { return m_mover; }
    const Mover& getMover() const { return m_mover; }

    // The effects the combat code attaches; without them the unit walks at its default velocity
    // and takes no damage over time.
    void setEffects(std::unique_ptr<UnitEffects> effects) { m_effects = std::move(effects); }
    UnitEffects* getEffects() const { return m_effects.get(); }
    // The combat record the unit is built with; null when a stand-in replaced it.
    mlEffect* getEffect() const;

    // This unit's hit on the target (over its sector or circle when it damages by sector);
    // a kill counts here and once more through the target's credited unit.
    void applyDamageToTarget(Unit* target);
    // The shooter's hit on this unit, scaled by rate: elements and slowdown stack, damage goes
    // through armour, and comic booms may show.
    void applyDamage(Unit* shooter, float rate);
    // The effect step and its damage over time outside the unit's own step.
    void applyDamageExtended(float dt);

    void addSkill(const IntrusivePtr<UnitSkill>& skill) { m_skills.push_back(skill); }
    const std::vector<IntrusivePtr<UnitSkill>>& getSkills() const { return m_skills; }

protected:
    // The game database's row for a tower of this name and level, or a creep of this name,
    // overrides the values of the unit file (UnitParams.cpp).
    virtual void applyParamsFromBase();
    // The player's garage level of this unit's name scales damage, fire rate, radius and ice rate.
    virtual void applyUpgrades();
    // The unit file's "skills" section; read by the skills code into skill objects.
    virtual void loadSkills(const pugi::xml_node& element);

private:
    // The numbers the database and the garage may set, as the unit has them now, and back.
    ParamsFromBase currentParams() const;
    void takeParams(const ParamsFromBase& params);
    bool setNumericProperty(const std::string& name, const std::string& value);
    // A number given to the property `name`, or `current` (with one line naming the unit's
    // description) when it lies outside what the property can take.
    template <class T>
    T checkedNumber(const std::string& name, const std::string& value, T current, ValueRange<T> range) const;
    bool setTextProperty(const std::string& name, const std::string& value);
    void loadBulletParams(const std::string& text);
    bool loadDescription(const std::string& path);
    void finishLoading();
    void loadResources(const pugi::xml_node& element);
    void bindMover();
    void attachHealthIndicator();
    void dropHealthIndicator();
    void runRotationEvents();
    void effectStep(float dt);
    void sufferDamageOverTime(float dt);
    void fireBullets();
    void showComicBoom();
    // Runs the event whose name is the pieces put together in a buffer of the unit that keeps its
    // room, so that the events of each shot allocate nothing.
    bool runEventNamed(std::initializer_list<std::string_view> pieces);
    void countAimers(int change) const;

    // The element load is applying, so that lines about its numbers can name its file.
    pugi::xml_node m_loading;
    UnitType m_type = kUnitTypeOther;
    UnitLayer m_unitLayer = kUnitLayerEarth;
    std::vector<UnitLayer> m_allowTargets;
    unsigned m_level = 0;
    unsigned m_maxLevel = 0;
    unsigned m_maxLevelForLevel = 0;
    unsigned m_cost = 0;
    float m_radius = 0;
    float m_radiusRate = 1.0f;
    BodyType m_bodyType = kBodyEquipment;
    // Health comes in three fields: the default health, as written in the unit file; the health,
    // the maximum after the strength rate; the current health, what is left of it now.
    float m_defaultHealth = 0;
    float m_health = 0;
    float m_currentHealth = 0;
    float m_rate = 1.0f;
    bool m_damageBySector = false;
    float m_sectorAngle = 0;
    int m_maxTargets = 0;
    std::string m_bullet;
    std::map<float, BulletParams> m_bulletParams;
    std::string m_effectOnShoot;
    int m_lifeCost = 0;
    int m_additionalZ = 0;
    std::string m_soundMove;
    int m_soundMoveId = -1;
    std::string m_pairUnitName;
    bool m_comicBoom = false;
    std::vector<IntrusivePtr<Unit>> m_targets;
    // How many target lists hold this unit.
    unsigned m_aimers = 0;
    bool m_listed = false;
    IntrusivePtr<Unit> m_creditedUnit;
    unsigned m_frags = 0;
    bool m_dying = false;
    int m_lastRotation = -1;
    bool m_moveFinished = false;
    IntrusivePtr<engine::Node> m_healthIndicator;
    std::vector<IntrusivePtr<UnitSkill>> m_skills;
    // Room for the copies a frame steps through: the targets of a shot, the skills.
    SpareVectors<IntrusivePtr<Unit>> m_spareTargets;
    SpareVectors<IntrusivePtr<UnitSkill>> m_spareSkills;
    std::string m_eventName;
    Extra m_extra;
    std::unique_ptr<UnitEffects> m_effects;
    Mover m_mover;
    HealthObserver m_healthObserver;
};
