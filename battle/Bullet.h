// A shot in flight: a unit that flies from its shooter's muzzle to its target on a line or an arc and hits on arrival.
#pragma once

#include <string>

#include "battle/Unit.h"

class Bullet : public Unit {
public:
    enum Trajectory : int { kLine = 0, kParabolic = 1 };
    // The height of an arc whose file gives none.
    static constexpr float kDefaultParabolicHeight = 200;

    // The bullet of that file (a path as written, no folder added) fired by the shooter at the
    // target from `start`, turned by `rotation` degrees. Empty when the file cannot be used.
    static IntrusivePtr<Bullet> create(const std::string& file, Unit* shooter, Unit* target, float rotation,
                                       const engine::Vec2& start);
    Bullet();
    using Unit::init;
    bool init(const std::string& file, Unit* shooter, Unit* target, float rotation, const engine::Vec2& start);
    const char* typeName() const override { return "Bullet"; }

    // trajectory, parabolicheight, parabolicduration, steering, bodypart, stuck.
    bool setProperty(const std::string& name, const std::string& value) override;
    using Unit::setProperty;

    // One frame of flight; the bullet dies when it reaches the target point.
    void readyfire_update(float dt) override;
    // Arrival: hits when the target is within reach (or the bullet bursts over an area), then
    // lets go of shooter and target.
    void on_die() override;
    // A kill by the bullet is its shooter's.
    void incFrag() override;
    void clear() override;

    Unit* getShooter() const { return m_shooter.get(); }
    Unit* getTarget() const { return m_target.get(); }
    float getParabolicHeight() const { return m_parabolicHeight; }
    float getParabolicDuration() const { return m_parabolicDuration; }
    const engine::Vec2& getAimOffset() const { return m_aimOffset; }
    const engine::Vec2& getTargetPoint() const { return m_targetPoint; }

private:
    // The target's parameter named by the body part, as a point.
    engine::Vec2 bodyPartOffset() const;
    void addRandomSpread();
    // Returns true when the bullet arrived (and so died).
    bool flyLine(float dt, engine::Vec2& position);
    bool flyParabolic(float dt, engine::Vec2& position);
    void placeAt(const engine::Vec2& position);
    bool reachesTarget() const;
    // Moves the bullet into the target's "bullet_node" (or the target) where it is on screen.
    void stickToTarget();

    IntrusivePtr<Unit> m_shooter;
    IntrusivePtr<Unit> m_target;
    int m_trajectory = kLine;
    std::string m_bodyPart;
    engine::Vec2 m_aimOffset;
    engine::Vec2 m_start;
    engine::Vec2 m_targetPoint;
    bool m_steering = false;
    bool m_stuck = false;
    float m_parabolicHeight = 0;
    float m_elapsed = 0;
    float m_parabolicDuration;
};
