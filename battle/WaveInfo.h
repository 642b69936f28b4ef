// One wave: the creeps still to release, in order, with their delays, costs, lanes and health rates.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle/BattleEnums.h"

class WaveInfo {
public:
    // One creep of a wave, as read from the data.
    struct Creep {
        std::string name;
        float delay = 0;
        unsigned score = 0;
        RouteSubType routeSubType = kRouteRandom;
        int routeIndex = 0;
        float healthRate = 0;
    };

    // Reads a wave element in its template, count or child form; logs the wave's duration.
    void load(const pugi::xml_node& element);

    void push(const Creep& creep);
    // Drops the front creep.
    void pop();
    bool empty() const { return names.empty(); }
    size_t size() const { return names.size(); }
    // The sum of the delays still to wait.
    float duration() const;

    std::vector<std::string> names;
    std::vector<float> delays;
    std::vector<unsigned> scores;
    std::vector<RouteSubType> routeSubTypes;
    std::vector<int> routeIndices;
    std::vector<float> healthRates;

    UnitLayer routeLayer = kUnitLayerEarth;
    int index = 0;
    float timer = 0;
    float lastDelay = 0;

private:
    // The wave element's values that override the creeps of a template or child list.
    struct Overlay {
        float delay = 0;
        float healthRate = 0;
        float score = 0;
        int routeIndex = 0;
        int count = 0;
        std::string name;
        RouteSubType routeSubType = kRouteRandom;
    };

    // True, with one log line naming the wave, once the wave has as many creeps as it may.
    bool isFull(const pugi::xml_node& wave) const;
    void loadTemplate(const pugi::xml_node& wave, const std::string& path, const Overlay& overlay);
    void loadCount(const Overlay& overlay);
    void loadChildren(const pugi::xml_node& element, const Overlay& overlay);
};
