// The battle layer of the benchmarks: answers every call of the board by doing nothing, on a
// playing field of a given size (an empty field lets no tower target anything).
#pragma once

#include <string>
#include <vector>

#include "battle/GameLayerInterface.h"

class BenchLayer : public GameLayerInterface {
public:
    explicit BenchLayer(engine::Size gameArea = {}) : m_gameArea(gameArea) {}

    void loadLevel(int, const pugi::xml_node&) override {}
    void excludeTower(const std::string&) override {}
    void addTowerPlace(const TowerPlaseDef&) override {}
    void startGame() override {}
    void onStartGame() override {}
    void createRoutesMarkers(const RoutePoints&, UnitLayer) override {}
    bool createIconForWave(const RoutePoints&, const WaveInfo&, UnitLayer, const std::vector<std::string>&,
                           float) override {
        return true;
    }
    void onStartWave(const WaveInfo&) override {}
    void onCreateUnit(engine::Node*) override {}
    void addObject(engine::Node*, int) override {}
    void removeObject(engine::Node*) override {}
    void createAddMoneyNode(int, int, const engine::Vec2&, bool) override {}
    engine::Size getGameArea() const override { return m_gameArea; }

private:
    engine::Size m_gameArea;
};
