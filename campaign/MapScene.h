// The scene of the campaign map: the map layer with the money panel over it.
#pragma once

#include "campaign/MapLayer2.h"
#include "framework/nodes/SmartScene.h"

class MapScene : public SmartScene {
public:
    // The kind every caller uses: the map of islands.
    static constexpr int kIslandMap = 2;

    static IntrusivePtr<MapScene> create(int kind = kIslandMap) { return make_intrusive<MapScene>(kind); }
    using SmartScene::init;
    // The map layer as main layer, a deeper shadow (168) under its windows, and the money panel
    // ini/layers/top_panel.xml at z-order 99 with the map layer as its callback directory.
    bool init(int kind);
    // Offers the daily award once the map's quest tutorial was shown.
    void onEnter() override;
    const char* typeName() const override { return "MapScene"; }

    MapLayer2* getMapLayer() const { return m_map.get(); }

private:
    void addScorePanel();

    IntrusivePtr<MapLayer2> m_map;
};
