// The battle's map: the pan-and-zoom layer that holds the level's background picture and the
// node of battle objects (units, bullets, tower places, decorations, effects), which are drawn
// in the order of their y. Owns those nodes and the size of the playing field, and converts
// between map and screen points.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle_ui/Scroller.h"
#include "engine/core/Size.h"
#include "engine/sprites/Sprite.h"

class Decoration;
class Unit;

class BattleMapView {
public:
    // The size the screens are designed for: the map's size before a level is built, and the
    // playing field of a level without a background picture.
    static const engine::Size kDesignField;

    // Adds the scroller ("mainlayer", with the objects "objects" inside) to `parent`.
    explicit BattleMapView(engine::Node& parent);
    BattleMapView(const BattleMapView&) = delete;
    BattleMapView& operator=(const BattleMapView&) = delete;

    // The level's picture "map<N>::map<N>.jpg" (N = index + 1), which sets the field and the
    // scroller's content.
    void buildBackground(int levelIndex);
    // One decoration for each child of the level's "decorations".
    void buildDecorations(const pugi::xml_node& root);

    // The node's own z-order, or -y when that is 0, so lower objects are drawn in front.
    void addObject(engine::Node* node);
    void removeObject(engine::Node* node);
    std::vector<Decoration*> decorations(const std::string& name) const;
    // The nearest unit within its menu radius of the map point that may open a menu, or null;
    // on equal distance the earlier object.
    Unit* unitWithMenuAt(const engine::Vec2& point) const;
    // The fires of units burn only while the battle is on stage.
    void showUnitFires(bool visible) const;

    engine::Vec2 mapToScreen(const engine::Vec2& point) const { return m_scroller->convertToWorldSpace(point); }
    engine::Vec2 screenToMap(const engine::Vec2& point) const { return m_scroller->convertToNodeSpace(point); }

    // Takes the picture and the objects away; the scroller stays.
    void clear();

    Scroller& scroller() const { return *m_scroller; }
    // Null once cleared.
    engine::Node* objects() const { return m_objects.get(); }
    // The background picture's size, or the design size without one.
    engine::Size gameArea() const { return m_gameArea; }

private:
    IntrusivePtr<Scroller> m_scroller;
    IntrusivePtr<engine::Sprite> m_map;
    IntrusivePtr<engine::Node> m_objects;
    engine::Size m_gameArea = kDesignField;
};
