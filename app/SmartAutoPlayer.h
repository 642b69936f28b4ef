// The built-in player that plays the way a thoughtful person would: it reads the creeps the coming
// waves announce (flyers, armour, resistances, their roads) and builds the tower kind, on the place,
// that stops most of them for its price, or upgrades a tower when that does more; it keeps its
// silver for a clearly better tower instead of spending it on any; it drops a bonus item where
// creeps bunch up or when one is about to get through; and it calls the next wave early only while
// the field is clear. It taps through the same controls as the basic player and, like it,
// decides from the battle's state alone, so a seed always plays the same way.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/AutoPlayer.h"
#include "battle/TowerRating.h"

struct TripleRoute;
class Unit;

class SmartAutoPlayer : public AutoPlayer {
public:
    using AutoPlayer::AutoPlayer;

private:
    // One creep still to come: its kind, the road it walks, its health after the wave's rate, the
    // seconds between it and the creeps around it, how much it counts (later waves less), and the
    // damage the towers standing now deal it along that road.
    struct Coming {
        std::string name;
        const TripleRoute* route = nullptr;
        float health = 0;
        float spacing = 1;
        float weight = 1;
        float dealt = 0;
    };
    // A build or an upgrade, and what it adds: the share of the coming creeps' lives it stops.
    struct Investment {
        float value = 0;
        int cost = 0;
        engine::Vec2 mapPoint;
        std::string kind;
        bool build = false;
        float perSilver() const { return cost > 0 ? value / static_cast<float>(cost) : 0; }
    };

    void plan(GameLayer& layer) override;
    void planGivenUp(GameLayer& layer) override;

    bool planRescue(GameLayer& layer);
    bool planInvestment(GameLayer& layer);
    bool planEarlyCall(GameLayer& layer);
    // The investment to make now out of `options` (not empty), or none to save up.
    static const Investment* choose(const std::vector<Investment>& options, int silver, bool noTowers);

    // The creeps of the waves still to come, the running one first.
    std::vector<Coming> comingCreeps(GameLayer& layer);
    std::vector<Investment> investments(GameLayer& layer, const std::vector<Coming>& coming);
    // The damage a tower of that kind and level at that map point deals the creep along its road.
    float damageOn(const std::string& kind, unsigned level, const engine::Vec2& point, const Coming& creep);
    // The lives of the coming creeps that replacing the damage `before` by `after` (one per
    // coming creep) stops on top of what the towers standing now stop.
    static float stoppedLives(const std::vector<Coming>& coming, const std::vector<float>& before,
                              const std::vector<float>& after);
    std::vector<float> damagesOn(const std::string& kind, unsigned level, const engine::Vec2& point,
                                 const std::vector<Coming>& coming);
    // The length of the road's main lane the tower at that point reaches and hits (cached).
    float coveredLength(const engine::Vec2& point, const TowerRating::Tower& tower, const TripleRoute& route);

    std::map<std::tuple<float, float, const TowerRating::Tower*, const TripleRoute*>, float> m_coverage;
    // The battle step before which no build or upgrade is tried again, after one was given up.
    long m_investAfter = 0;
};
