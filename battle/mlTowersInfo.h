// The tower catalogue: prices, sell rates, unlock levels and the display scales of every tower type and level.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/Singlton.h"

class mlTowersInfo : public Singlton<mlTowersInfo> {
public:
    // What "ini/towers.xml" and the tower's unit files say about one tower type.
    struct towerInfo {
        float sellRate = 0;
        int minlevel = 0;
        bool availabledForBuild = false;
        // Level 1 first.
        std::vector<int> costs;
        std::vector<int> costsLab;
        // Display scales per level, each in (1, 10] once the catalogue is loaded.
        std::vector<float> damage;
        std::vector<float> radius;
        std::vector<float> speed;
        std::string desc;
        // The position among the catalogue's elements.
        int index = 0;
        int labDamage = 0;
        int labRadius = 0;
        int labSpeed = 0;
        int damageAdd = 0;
        int speedAdd = 0;
        int radiusAdd = 0;
        int critAdd = 0;
        int critvalueAdd = 0;
    };

    // Reads "ini/towers.xml" and the display values of every tower's unit files.
    void load();
    // Reads the catalogue afresh (after a profile change or a reset of the user data).
    void clear();
    // Opens (upgrade level at least 1) every tower whose min level the passed levels reach.
    void checkAvailabledTowers();
    // Every tower name in catalogue order.
    void fetch(std::vector<std::string>& names) const;

    // Every query answers 0, "" or false for an unknown name.
    // The level's price (9999999 past the list) times the garage "cost" multiplier, truncated.
    int getCost(const std::string& name, int level) const;
    // The level's lab price, 999 past the list.
    int getCostLab(const std::string& name, int level) const;
    // The prices of the first `level` levels times the sell rate, truncated; no garage multiplier.
    int getSellCost(const std::string& name, int level) const;
    bool isAvailabledForBuild(const std::string& name) const;
    float get_dmg(const std::string& name, int level) const;
    float get_rng(const std::string& name, int level) const;
    float get_spd(const std::string& name, int level) const;
    std::string get_desc(const std::string& name) const;
    // The level's radius scale turned back into pixels.
    float radiusInPixels(const std::string& name, int level) const;
    int get_dmg_forlab(const std::string& name) const;
    int get_rng_forlab(const std::string& name) const;
    int get_spd_forlab(const std::string& name) const;
    int get_dmg_add(const std::string& name) const;
    int get_spd_add(const std::string& name) const;
    int get_rng_add(const std::string& name) const;
    int get_crit_add(const std::string& name) const;
    int get_critvalue_add(const std::string& name) const;

    // The tower's entry, null for an unknown name.
    const towerInfo* info(const std::string& name) const;
    float getMaxDamagePerSecond() const { return m_maxDamage; }
    float getMaxRadius() const { return m_maxRadius; }
    float getMaxSpeed() const { return m_maxSpeed; }

protected:
    // Loads, opens the towers the player has reached and joins the user data's reset hooks.
    void onCreate() override;

private:
    void loadTower(const pugi::xml_node& element, int index);
    // Reads level after level of "ini/units/towers/<name><L>.xml" while the files go on.
    void loadDisplayValues(const std::string& name, towerInfo& tower);
    // Turns the raw values into scales against the maxima over all towers.
    void scaleDisplayValues();
    // The answer of `field` for a known name, else 0.
    template <class F>
    auto query(const std::string& name, F field) const -> decltype(field(std::declval<const towerInfo&>()));

    std::map<std::string, towerInfo> m_towers;
    float m_maxDamage = 0;
    float m_maxRadius = 0;
    float m_maxSpeed = 0;
};
