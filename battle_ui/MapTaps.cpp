/*
 * Routes finished touches on the battle map to the tower places, the menus and the bonus items. It
 * holds no state of its own: the marked place lives in the place list and the open menus in
 * TowerMenus, so the order of calls here decides what the player sees.
 */
#include "battle_ui/MapTaps.h"

#include "battle/BattleNotices.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/resources/ImageManager.h"

namespace {

// With the screen overlay of the layer.
constexpr int kEmptyTouchZ = 9;

}  // namespace

// Only references are stored, so the layer and all the other arguments must outlive this object.
MapTaps::MapTaps(engine::Node& layer, const BattleMapView& map, TowerPlaceList& places, TowerMenus& menus,
                 BonusItemBoxes& bonusItems, GameBoard& board)
    : m_layer(layer), m_map(map), m_places(places), m_menus(menus), m_bonusItems(bonusItems), m_board(board) {}

void MapTaps::markTowerPlace(const engine::Vec2& point) {
    TowerPlace* place = m_places.markAt(point);
    if (!place) {
        m_menus.hideBuildMenu();
        return;
    }
    // The place's name ends the event: a place named "a" sends "level_selectplace_a".
    BattleNotices::shared().tutorialEvent("level_selectplace_" + place->getName());
    if (SoundEffectPlayer* player = soundEffectPlayer()) player->playEffect("##select_place##", false, 1.f);
    m_menus.openBuildMenu(*place);
}

void MapTaps::clickObject(Unit* unit) {
    if (m_menus.toggleTowerMenu(unit)) BattleNotices::shared().tutorialEvent("level_selecttower");
}

void MapTaps::onFingersLifted(bool gesture) {
    if (gesture) {
        m_bonusItems.drop();
    } else {
        m_bonusItems.place(m_board);
    }
}

void MapTaps::onTap(const engine::Vec2& mapPoint, const engine::Vec2& screenPoint, Unit* object) {
    if (object) {
        clickObject(object);
    } else {
        m_menus.hideTowerMenu();
        markEmptyTouch(screenPoint);
    }
    // Runs after a tap on an object too, so a tap on a tower with no place under it also closes
    // the build menu.
    markTowerPlace(mapPoint);
}

void MapTaps::markEmptyTouch(const engine::Vec2& screenPoint) const {
    IntrusivePtr<engine::Sprite> mark = ImageManager::shared().sprite("game::empty_touch.png");
    if (!mark) return;
    mark->setPosition(screenPoint);
    mark->setScale(0);
    m_layer.addChild(mark.get(), kEmptyTouchZ);
    // Both actions run side by side for half a second: the mark grows from 0 to full size while
    // its opacity falls to 128 of 255, then it removes itself.
    mark->runAction(engine::Spawn::create(
                        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f).get(),
                                                 engine::RemoveSelf::create().get())
                            .get(),
                        engine::FadeTo::create(0.5f, 128).get())
                        .get());
}
