// What the unit files say a tower kind does to a creep kind: the damage per second one tower of
// a level deals to one creep it hits, after the creep's armour and resistances, and nothing where
// the tower cannot aim (a ground-only tower under a flyer). The smart built-in player chooses which
// tower to build and which to upgrade by it.
#pragma once

#include <map>
#include <string>

#include "engine/core/Vec2.h"
#include "framework/core/Singlton.h"

class TowerRating : public Singlton<TowerRating> {
public:
    // A creep kind as the towers see it, from ini/units/<name>.xml.
    struct Creep {
        float health = 0;
        float velocity = 0;
        float armor = 0;
        float iceResist = 1;
        float electroResist = 1;
        int lifeCost = 1;
        bool flies = false;
    };
    // One level of a tower kind, from ini/units/towers/<kind><level>.xml.
    struct Tower {
        float radius = 0;
        // Per shot: the direct hit (armour takes its share), the chill and the shock (resistances
        // divide them).
        float damage = 0;
        float chill = 0;
        float shock = 0;
        // Seconds between shots.
        float period = 1;
        int maxTargets = 1;
        // Shells that burst hit the creeps this close to where they burst (0: a single hit).
        float burstRadius = 0;
        // A shell flying straight bursts as soon as a battle step brings it within its own radius
        // of the aimed point, about this far short of it (a shell that bursts by the area damage
        // of its death keeps that radius small); a lobbed one bursts on the point itself.
        float burstShortfall = 0;
        // Seconds a lobbed shell flies (0 for a straight one). It lands where the creep stood when
        // it was fired, so a creep that walks on meanwhile may be out of the burst.
        float flightTime = 0;
        // Where the shots leave the tower, from its position.
        engine::Vec2 muzzle;
        // Slows what it hits.
        bool slows = false;
        bool hitsGround = false;
        bool hitsFlyers = false;
    };

    // A missing file reads as a record of zeros (a tower that deals nothing, a creep of no health).
    const Creep& creep(const std::string& name);
    const Tower& tower(const std::string& kind, unsigned level);
    // Whether the burst of a shell the tower at `towerPoint` fires at a creep at `creepPoint`
    // hits that creep (always, for a tower whose shots do not burst).
    static bool burstHits(const Tower& tower, const engine::Vec2& towerPoint, const engine::Vec2& creepPoint);
    // The share of the tower's shells whose burst still catches the creep they were aimed at, one
    // walking at that speed (1 for a tower whose shells steer, fly straight or do not burst).
    static float aimedHitShare(const Tower& tower, float velocity);
    // Damage per second of one tower of that kind and level on one creep of that kind it aims at,
    // or hits with the burst of a shell aimed at another.
    float damagePerSecond(const std::string& kind, unsigned level, const std::string& creepName);

private:
    std::map<std::string, Creep> m_creeps;
    std::map<std::string, Tower> m_towers;
};
