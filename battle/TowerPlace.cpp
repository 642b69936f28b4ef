/*
 * Builds a tower place from the shared template and its level definition, and tests taps against
 * it.
 */
#include "battle/TowerPlace.h"

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/Geometry.h"

bool TowerPlace::init(const TowerPlaseDef& def) {
    if (!Sprite::init() || !NodeExt::init()) return false;
    const auto doc = xmlLoader::getDoc(kTemplatePath);
    if (doc->document_element()) {
        NodeExt::load(doc->document_element());
    } else {
        engine::log("tower place template [%s] is missing or damaged", kTemplatePath);
    }
    // Set after the template loads, so the level's name and position have the last word.
    m_active = def.active;
    m_rateRadius = def.radius;
    setName(def.name);
    setPosition(def.position);
    return true;
}

bool TowerPlace::checkClick(const engine::Vec2& point, float& distance) const {
    distance = getPosition().distance(point);
    // A tap 60 straight above counts as 90 and hits; one 70 above counts as 105 and misses.
    return isVisible() && checkRadiusByEllipse(getPosition(), point, kTapRadius);
}
