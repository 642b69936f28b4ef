/*
 * Builds and holds the scene nodes of the battle map and answers which object lies at a map point.
 * The constructor hangs the scroller and the objects node under the parent; the background and
 * decorations are filled in afterwards from level data. Lookups walk the children of the objects
 * node and pick out units or decorations by dynamic cast, so there is no separate list to keep in
 * step. Once the map is cleared the objects node is null, and the methods that use it return
 * early.
 */
#include "battle_ui/BattleMapView.h"

#include "battle/Decoration.h"
#include "battle/Unit.h"
#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/ValueConversions.h"

namespace {

// A unit without its own "menutowerradiusactivete" answers taps this close.
constexpr float kDefaultMenuRadius = 50.0f;

}  // namespace

const engine::Size BattleMapView::kDesignField(1024, 768);

BattleMapView::BattleMapView(engine::Node& parent) {
    m_scroller = Scroller::create();
    m_scroller->setName("mainlayer");
    m_scroller->setVisibled(engine::Director::getInstance().getVisibleSize());
    m_scroller->setMaxScale(1.5f);
    parent.addChild(m_scroller.get());
    m_objects = engine::Node::create();
    m_objects->setName("objects");
    m_scroller->addChild(m_objects.get(), 1);
    m_scroller->setContentSize(kDesignField);
    m_scroller->setAnchorPoint(engine::Vec2::ZERO);
}

// Picture names count from 1 while levels count from 0, so level 0 loads "map1::map1.jpg". The
// field size is settled before the scroller is given its content, because the scroller is sized
// from it.
void BattleMapView::buildBackground(int levelIndex) {
    const std::string atlas = "map" + std::to_string(levelIndex + 1);
    const std::string picture = atlas + "::" + atlas + ".jpg";
    m_map = ImageManager::shared().sprite(picture);
    m_gameArea = m_map ? m_map->getContentSize() : engine::Size();
    if (m_map) {
        m_map->setAnchorPoint(engine::Vec2::ZERO);
        m_map->setGlobalZOrder(-2.0f);
        m_scroller->addChild(m_map.get(), -1);
    }
    if (m_gameArea.width <= 0 || m_gameArea.height <= 0) {
        // Towers aim only inside the field: a field of no size would let none of them fire.
        engine::log("level [%d] has no background picture [%s]; the field is %gx%g", levelIndex, picture.c_str(),
                    static_cast<double>(kDesignField.width), static_cast<double>(kDesignField.height));
        m_gameArea = kDesignField;
    }
    m_scroller->setContent(m_gameArea);
    m_scroller->setScroll(0.1f, engine::Vec2::ZERO);
    m_scroller->setScrollPosition({0, -1000});
    m_scroller->update(0);
}

void BattleMapView::buildDecorations(const pugi::xml_node& root) {
    for (const pugi::xml_node& element : root.child("decorations").children()) {
        // Comments and text between the XML elements are children too and must not reach the
        // factory.
        if (element.type() != pugi::node_element) continue;
        IntrusivePtr<Decoration> decoration = Decoration::createFromXmlNode(element);
        if (!decoration) continue;
        // Read before addObject, which replaces a z-order of 0 with one taken from y; afterwards
        // the two cases could not be told apart. Only a decoration with its own z-order gets
        // "onstart" here.
        const int z = decoration->getLocalZOrder();
        addObject(decoration.get());
        if (z != 0) {
            decoration->setLocalZOrder(z);
            decoration->runEvent("onstart");
        }
    }
}

void BattleMapView::addObject(engine::Node* node) {
    if (!m_objects || !node) return;
    const int z = node->getLocalZOrder();
    // With y 300 and y 100 the orders are -300 and -100, so the object lower on the map is drawn
    // later, in front. The order is worked out once, when the node is added; an object that moves
    // must have it updated elsewhere.
    m_objects->addChild(node, z != 0 ? z : engine::clampedCast<int>(-node->getPositionY()));
}

void BattleMapView::removeObject(engine::Node* node) {
    // The parent check makes this harmless for a node that was never added here or has already
    // been taken out.
    if (m_objects && node && node->getParent() == m_objects.get()) m_objects->removeChild(node, true);
}

// The pointers are not owned: they are good only as long as the decorations stay on the map.
std::vector<Decoration*> BattleMapView::decorations(const std::string& name) const {
    std::vector<Decoration*> found;
    if (!m_objects) return found;
    for (const auto& child : m_objects->getChildren()) {
        auto* decoration = dynamic_cast<Decoration*>(child);
        if (decoration && decoration->getName() == name) found.push_back(decoration);
    }
    return found;
}

Unit* BattleMapView::unitWithMenuAt(const engine::Vec2& point) const {
    if (!m_objects) return nullptr;
    Unit* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& child : m_objects->getChildren()) {
        auto* unit = dynamic_cast<Unit*>(child);
        if (!unit) continue;
        const ParamCollection& params = unit->getParamCollection();
        // Only an explicit false value shuts a unit out; one without the parameter can be picked.
        if (params.count("showmenu") && !strToBool(params.at("showmenu"))) continue;
        const float radius = params.count("menutowerradiusactivete") ? strTo<float>(params.at("menutowerradiusactivete"))
                                                                     : kDefaultMenuRadius;
        const float d = (unit->getPosition() - point).length();
        // Each unit is tested against its own radius before distances are compared. With unit A 30
        // away and radius 40, and unit B 20 away and radius 15, A is returned although B is
        // closer. A point exactly on the radius does not count.
        if (d < radius && (!nearest || d < nearestDistance)) {
            nearest = unit;
            nearestDistance = d;
        }
    }
    return nearest;
}

void BattleMapView::showUnitFires(bool visible) const {
    if (!m_objects) return;
    for (engine::Node* child : m_objects->getChildren()) {
        if (!dynamic_cast<Unit*>(child)) continue;
        if (engine::Node* fire = child->getChildByName("fire")) fire->setVisible(visible);
    }
}

// The objects node is dropped for good, since only the constructor creates it. The field size
// keeps its last value.
void BattleMapView::clear() {
    if (m_map) m_map->removeFromParent();
    m_map.reset();
    if (m_objects) {
        m_objects->removeAllChildren();
        m_objects->removeFromParent();
    }
    m_objects.reset();
}
