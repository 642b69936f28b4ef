// What a tap on the battle map means: a tap on a tower (or base) toggles its menu, a tap beside
// every object closes the tower menu and leaves a mark; then every tap marks the tower place
// under it (opening the build menu) or unmarks. Fingers that come up without a pan first place
// the bonus item waiting for them; a pan or pinch drops it.
#pragma once

#include "battle/GameBoard.h"
#include "battle_ui/BattleMapView.h"
#include "battle_ui/BattleTouches.h"
#include "battle_ui/BonusItemBoxes.h"
#include "battle_ui/TowerMenus.h"
#include "battle_ui/TowerPlaceList.h"

class MapTaps : public BattleTouches::Target {
public:
    // The marks of empty taps go into `layer`, over the map.
    MapTaps(engine::Node& layer, const BattleMapView& map, TowerPlaceList& places, TowerMenus& menus,
            BonusItemBoxes& bonusItems, GameBoard& board);
    MapTaps(const MapTaps&) = delete;
    MapTaps& operator=(const MapTaps&) = delete;

    // Marks the place under the map point and opens the build menu over it; a second tap on the
    // marked place or a tap beside every place unmarks and closes the build menu.
    void markTowerPlace(const engine::Vec2& point);
    void clickObject(Unit* unit);

    Unit* objectAt(const engine::Vec2& mapPoint) const override { return m_map.unitWithMenuAt(mapPoint); }
    void onFingersLifted(bool gesture) override;
    void onTap(const engine::Vec2& mapPoint, const engine::Vec2& screenPoint, Unit* object) override;
    void onLiftedOverNothing() override { m_menus.forgetSelectedUnit(); }

private:
    // A tap on no object leaves a mark on the screen point that grows and fades.
    void markEmptyTouch(const engine::Vec2& screenPoint) const;

    engine::Node& m_layer;
    const BattleMapView& m_map;
    TowerPlaceList& m_places;
    TowerMenus& m_menus;
    BonusItemBoxes& m_bonusItems;
    GameBoard& m_board;
};
